/*
 * Passes the joint to the physics world through AddJoint and RemoveJoint as the component is
 * enabled, disabled or destroyed, and again when its body or anchor changes.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Reflector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

Joint::~Joint() {
    if (world && entry) world->RemoveJoint(*this);
}

// An entry can be there without a constraint, so both are tested.
bool Joint::IsConnected() const { return entry && entry->constraint; }

btTypedConstraint* Joint::Constraint() const { return entry ? entry->constraint.get() : nullptr; }

void Joint::SetConnectedBody(PhysicsBody* body) {
    connectedBody = body;
    Remake();
}

void Joint::SetAnchor(const glm::vec3& value) {
    anchor = value;
    Remake();
}

void Joint::Remake() {
    if (!world || !entry) return;
    // Copied first, so that AddJoint does not depend on what RemoveJoint leaves in `world`.
    PhysicsWorld* w = world;
    w->RemoveJoint(*this);
    w->AddJoint(*this);
}

void Joint::Reflect(Reflector& r) {
    r.Field("connectedBody", connectedBody);
    r.Field("anchor", anchor);
    r.Field("breakForce", breakForce, {.tooltip = "newtons; 0: never breaks"});
}

void Joint::OnEnable() { PhysicsWorld::Of(GetScene()).AddJoint(*this); }

void Joint::OnDisable() {
    if (world && entry) world->RemoveJoint(*this);
}

}  // namespace engine
