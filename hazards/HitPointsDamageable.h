// HitPointsDamageable: a prop's hit points. Damage counts them down, each hit rounded up to a
// whole point (2.1 takes 3; −1.5 takes −1, which heals); whenever a hit leaves none (0 or
// less), OnDieAction fires with this object as root, origin and target. There is no dead
// state: every later hit that leaves none fires it again, so a die action that should happen
// once destroys the holder (DestroyObjectAction) or its joint.
//
// When it acts: when created, the count fills (currentHitPoints = maxHitPoints); then only on
// TakeDamage and SetHitPoints, which authored events may call too.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IDamageable.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

class HitPointsDamageable : public engine::Component, public IDamageable {
public:
    DOWNRUSH_TYPE(HitPointsDamageable)

    int32_t maxHitPoints = 0;
    int32_t currentHitPoints = 0;
    engine::Ref<TriggerableAction> OnDieAction;  // may be empty

    void TakeDamage(float damage) override { TakeDamage(damage, false); }
    // `haptic` is accepted for callers that pass it and changes nothing.
    void TakeDamage(float damage, bool haptic);
    // A new maximum, keeping the damage taken so far: 2 of 5 set to 10 is 7 of 10. An
    // undamaged holder set to 0 or less fires its die action at once.
    void SetHitPoints(int32_t hitPoints);

    // The whole points a hit of `damage` takes: rounded up; a damage that is no number takes
    // none, and one beyond a billion points counts as a billion.
    static int32_t PointsOf(float damage);

    void Reflect(engine::Reflector& r) override;
    void Awake() override { currentHitPoints = maxHitPoints; }
};

}  // namespace hazards
