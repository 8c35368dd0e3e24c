/*
 * Holds the one spin rule and the Update and Reflect of both components that use it, RandomRotator
 * and Rotator.
 */
#include "race/RandomRotator.h"

#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/Rotator.h"

namespace race {

void SpinWorldEuler(engine::Transform& transform, const glm::vec3& degreesPerSecond, float seconds) {
    // Scaling by the frame's seconds keeps the spin independent of the frame rate: 90 degrees a
    // second over 0.02 s adds 1.8 degrees.
    transform.SetEulerAngles(transform.EulerAngles() + degreesPerSecond * seconds);
}

void RandomRotator::Update() { SpinWorldEuler(GetTransform(), rotation, engine::Time::DeltaTime()); }

void RandomRotator::Reflect(engine::Reflector& r) { r.Field("rotation", rotation); }

void Rotator::Update() { SpinWorldEuler(GetTransform(), rotation, engine::Time::DeltaTime()); }

void Rotator::Reflect(engine::Reflector& r) { r.Field("rotation", rotation); }

}  // namespace race
