/*
 * Works out one direction from the turned object to the point, then either sets the rotation at
 * once or awaits the shared turning routine.
 */
#include "hazards/LookAtTargetAction.h"

#include "hazards/Turning.h"

namespace hazards {

engine::Routine LookAtTargetAction::TriggerAsync(ObjectRef root, ObjectRef, ObjectRef target, ExtraData) {
    const LookAtTargetActionParameters p = parameters;  // this trigger's own copy
    const ObjectRef lookPoint = p.UseTarget ? target : p.LookAtTarget;
    const ObjectRef turned = p.UseRoot ? root : p.TargetTransform;
    if (!lookPoint || !turned) co_return;

    glm::vec3 dir = turning::NormalizedOrZero(lookPoint->GetTransform().Position() - turned->GetTransform().Position());
    // Dropping y shortens the vector, so it is made unit length again: (0.6, 0.8, 0) becomes (0.6,
    // 0, 0), then (1, 0, 0).
    if (p.IgnoreY) dir = turning::NormalizedOrZero({dir.x, 0.0f, dir.z});
    if (dir == glm::vec3(0.0f)) co_return;  // nothing to face

    if (p.Instant) {
        engine::Transform& transform = turned->GetTransform();
        transform.SetRotation(turning::LookAlong(transform.Rotation(), dir));
        co_return;
    }
    co_await turning::TurnTowards(turned, dir, p.RotateSpeed, p.AngleThreshold, false);
}

}  // namespace hazards
