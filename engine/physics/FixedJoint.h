// FixedJoint: holds two bodies (or a body and the world) in the pose they had when the joint
// was made. See Joint for when it acts.
#pragma once

#include "engine/physics/Joint.h"
#include "engine/core/TypeName.h"

namespace engine {

class FixedJoint : public Joint {
public:
    DOWNRUSH_TYPE(FixedJoint)

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace engine
