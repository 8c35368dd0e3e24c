/*
 * Turns the authored Euler degrees into one goal direction, which the shared turning routine then
 * works towards.
 */
#include "hazards/RotateAction.h"

#include "engine/core/Transform.h"
#include "hazards/Turning.h"

namespace hazards {

engine::Routine RotateAction::TriggerAsync(ObjectRef root, ObjectRef, ObjectRef, ExtraData) {
    const RotateActionParameters p = parameters;  // this trigger's own copy
    const ObjectRef turned = p.UseRoot ? root : p.TargetTransform;
    if (!turned) co_return;

    // Read from the right: forward is turned by EulerRotation first, then by the object's
    // rotation; (0, 180, 0) on an unrotated object gives (0, 0, -1).
    const glm::vec3 goal =
        turned->GetTransform().Rotation() * engine::Transform::Euler(p.EulerRotation) * glm::vec3(0.0f, 0.0f, 1.0f);
    co_await turning::TurnTowards(turned, goal, p.RotateSpeed, p.AngleThreshold, true);
}

}  // namespace hazards
