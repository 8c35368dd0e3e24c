/*
 * Turns its object by rotation scaled with the frame time, so the speed does not depend on the
 * frame rate: 90 degrees a second adds 1.5 in a frame of 1/60 s.
 */
#include "race/Rotator.h"

#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace race {

void Rotator::Update() {
    engine::Transform& transform = GetTransform();
    transform.SetEulerAngles(transform.EulerAngles() + rotation * engine::Time::DeltaTime());
}

void Rotator::Reflect(engine::Reflector& r) { r.Field("rotation", rotation); }

}  // namespace race
