/*
 * Funnels both damage and a changed maximum through the two-argument TakeDamage, the one place
 * where points are subtracted and the die action fires.
 */
#include "hazards/HitPointsDamageable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hazards {
namespace {

// Small enough for int32_t, so the cast in PointsOf stays in range even for infinite damage.
constexpr double MaxPoints = 1e9;

int32_t Clamped(int64_t points) {
    return static_cast<int32_t>(std::clamp<int64_t>(points, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t HitPointsDamageable::PointsOf(float damage) {
    // Must come before the clamp, which would let a NaN through to an undefined integer cast.
    if (std::isnan(damage)) return 0;
    return static_cast<int32_t>(std::clamp(std::ceil(static_cast<double>(damage)), -MaxPoints, MaxPoints));
}

void HitPointsDamageable::TakeDamage(float damage, bool) {
    // Subtracted in 64 bits and then clamped, so heavy healing near the int32_t limit cannot wrap
    // round to a negative count.
    currentHitPoints = Clamped(int64_t{currentHitPoints} - PointsOf(damage));
    if (currentHitPoints > 0) return;
    if (TriggerableAction* action = OnDieAction.Get()) {
        const ObjectRef self(&Owner());
        action->Trigger(self, self, self, {});
    }
}

void HitPointsDamageable::SetHitPoints(int32_t hitPoints) {
    // Taken before both counts are overwritten in the next step.
    const int64_t taken = int64_t{maxHitPoints} - currentHitPoints;
    maxHitPoints = currentHitPoints = hitPoints;
    TakeDamage(static_cast<float>(taken), false);
}

void HitPointsDamageable::Reflect(engine::Reflector& r) {
    r.Field("maxHitPoints", maxHitPoints);
    r.Field("currentHitPoints", currentHitPoints, {.tooltip = "filled from maxHitPoints when created"});
    r.Field("OnDieAction", OnDieAction);
    r.Method<static_cast<void (HitPointsDamageable::*)(float)>(&HitPointsDamageable::TakeDamage)>("TakeDamage", this);
    r.Method<&HitPointsDamageable::SetHitPoints>("SetHitPoints", this);
}

}  // namespace hazards
