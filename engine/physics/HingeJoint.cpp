/*
 * Builds a Bullet hinge from two anchor frames and keeps its limits and angle in degrees,
 * converting to and from Bullet's radians. Limits reach a hinge by two routes: CreateConstraint
 * sets them on a new one, ApplyLimits on one already in use.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Reflector.h"

namespace engine {

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
    useLimits = use;
    minAngle = minDegrees;
    maxAngle = maxDegrees;
    ApplyLimits();
}

float HingeJoint::Angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.0f;
}

void HingeJoint::Reflect(Reflector& r) {
    Joint::Reflect(r);
    r.Field("axis", axis);
    r.Field("useLimits", useLimits);
    r.Field("minAngle", minAngle);
    r.Field("maxAngle", maxAngle);
}

// Changes the live hinge in place instead of remaking it, so the pose that counts as zero degrees
// is kept. Without a hinge the stored values wait for CreateConstraint.
void HingeJoint::ApplyLimits() {
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    if (!hinge) return;
    if (useLimits) {
        hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    } else {
        hinge->setLimit(1.0f, -1.0f);  // low above high: free
    }
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    // ApplyLimits cannot serve here, as Constraint() does not return this hinge yet. A new Bullet
    // hinge turns freely, so the other case needs no call.
    if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    return hinge;
}

}  // namespace engine
