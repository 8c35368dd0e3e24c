/*
 * Decides at creation whether a pickup appears, then animates its model. Awake records the model's
 * local position and scale, and both Update and PickUp compute from those records, so no error
 * builds up from frame to frame. Update writes rotation and position while the PickUp routine
 * writes only the scale, so the two can run together.
 */
#include "race/Collectible.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/Progression.h"

namespace race {

void Collectible::Reflect(engine::Reflector& r) {
    r.Field("visuals", visuals);
    r.Field("rotationSpeed", rotationSpeed, {.tooltip = "degrees a second"});
    r.Field("verticalRange", verticalRange, {.tooltip = "metres, peak to peak"});
    r.Field("verticalCycleDuration", verticalCycleDuration, {.tooltip = "seconds; 0: no bobbing"});
    r.Field("minLevel", minLevel);
    r.Field("maxLevel", maxLevel);
    r.Field("chance", chance, {.tooltip = "0..1"});
}

void Collectible::Awake() {
    if (engine::SceneObject* model = visuals.Get()) {
        originalPosition = model->GetTransform().LocalPosition();
        originalScale = model->GetTransform().LocalScale();
    }
    const int32_t level = StoredLevelNumber();
    // Drawn before the level is tested, so a collectible outside its levels uses up a value too
    // and later draws do not shift.
    const float r = engine::Random::Shared().Value();
    if (r >= chance || level < minLevel || level > maxLevel) Owner().SetActive(false);
}

float Collectible::BobAt(double seconds) const {
    // Without a period there is nothing to bob through (a division by zero would put the
    // model at NaN).
    if (!(verticalCycleDuration > 0.0f)) return 0.0f;
    // With a cycle of 2 s and a range of 0.5 m, 0.5 s gives a phase of pi/2 and a height of 0.25
    // m.
    const double phase = 2.0 * std::numbers::pi / static_cast<double>(verticalCycleDuration) * seconds;
    return static_cast<float>(std::sin(phase)) * verticalRange * 0.5f;
}

void Collectible::Update() {
    engine::SceneObject* model = visuals.Get();
    if (!model) return;
    const double t = engine::Time::TimeSinceLevelLoad();
    engine::Transform& transform = model->GetTransform();
    // Wrapped in double before the cast, so a long session does not cost the angle its float
    // precision; 90 degrees a second at 5 s is 450, which becomes 90.
    const float spin = static_cast<float>(std::fmod(static_cast<double>(rotationSpeed) * t, 360.0));
    transform.SetLocalRotation(glm::angleAxis(glm::radians(spin), glm::vec3(0.0f, 1.0f, 0.0f)));
    transform.SetLocalPosition(originalPosition + glm::vec3(0.0f, BobAt(t), 0.0f));
}

void Collectible::OnTriggerEnter(engine::Collider&) {
    // The last car through starts it over from the full size.
    StopRoutine(pickUp);
    pickUp = StartRoutine(PickUp(ShrinkSeconds));
}

engine::Routine Collectible::PickUp(float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        // Advanced before the scale is set, so the last pass reaches a share of 1 and leaves the
        // model at zero size.
        timer += engine::Time::DeltaTime();
        if (engine::SceneObject* model = visuals.Get())
            model->GetTransform().SetLocalScale(originalScale * (1.0f - std::min(timer / duration, 1.0f)));
        co_await engine::NextFrame{};
    }
}

}  // namespace race
