// HingeJoint: lets the body turn only about `axis` (this object's local space) through the
// anchor, optionally between `minAngle` and `maxAngle` degrees from the pose it had when the
// joint was made. See Joint for when it acts.
#pragma once

#include "engine/physics/Joint.h"
#include "engine/core/TypeName.h"

namespace engine {

class HingeJoint : public Joint {
public:
    DOWNRUSH_TYPE(HingeJoint)
    glm::vec3 Axis() const { return axis; }
    void SetAxis(const glm::vec3& value) {
        axis = value;
        Remake();
    }
    bool UseLimits() const { return useLimits; }
    void SetLimits(bool use, float minDegrees = 0.0f, float maxDegrees = 0.0f);
    // Degrees turned about the axis since the joint was made; 0 while not connected.
    float Angle() const;

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    glm::vec3 FrameAxis() const override { return axis; }

private:
    void ApplyLimits();

    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
};

}  // namespace engine
