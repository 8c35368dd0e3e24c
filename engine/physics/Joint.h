// Joint: ties the PhysicsBody on this object to `connectedBody`, or to the world when that is
// left empty. The base of FixedJoint and HingeJoint.
//
// Frame moments: the joint is made when it is enabled and both bodies are in the world (else
// as soon as they are, at the next physics step), from the bodies' poses at that moment, and
// made again from the poses of the moment when its anchor, axis or connected body changes, or
// when gameplay moves one of its (non-kinematic) bodies by hand — a prop placed, or the chunk
// it stands in moved into place, holds where it was put; it
// breaks when the component is disabled or destroyed, and while either body is out of the
// world. A joint whose connected body was destroyed stays broken. Jointed bodies do not
// collide with each other.
//
// Breaking: with a `breakForce` (newtons; 0, the default, never breaks), a step in which the
// joint had to hold its bodies with more than that breaks it for good: it lets go at once, is
// never made again, and its component is destroyed at the end of the frame (a wall of jointed
// bricks that a car smashes through).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

namespace physics_detail {
struct JointEntry;
struct WorldState;
}

class Joint : public Component {
public:
    ~Joint() override;

    PhysicsBody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(PhysicsBody* body);
    // Where the joint holds, in this object's local space (metres).
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& value);
    // Whether the joint currently holds its bodies together.
    bool IsConnected() const;
    // Newtons the joint holds at most; 0: it never breaks.
    float BreakForce() const { return breakForce; }
    void SetBreakForce(float newtons) { breakForce = newtons > 0.0f ? newtons : 0.0f; }
    // Broken by a force above BreakForce (its component is on its way out).
    bool Broken() const { return broken; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the constraint between `a` and `b` (`b` may be Bullet's fixed world body). The
    // frames are the joint's anchor frame in each body's space, z along `axisInA` in A.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // The axis the anchor frame's z follows, in this object's local space.
    virtual glm::vec3 FrameAxis() const { return {0.0f, 0.0f, 1.0f}; }
    btTypedConstraint* Constraint() const;
    // Makes the joint again from the poses of now, if it is in the world.
    void Remake();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;

    Ref<PhysicsBody> connectedBody;
    glm::vec3 anchor{0.0f};
    float breakForce = 0.0f;
    bool broken = false;

    PhysicsWorld* world = nullptr;
    physics_detail::JointEntry* entry = nullptr;
};

}  // namespace engine
