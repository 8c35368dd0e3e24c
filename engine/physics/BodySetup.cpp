// A body's Bullet settings: its shape built from its colliders, mass and inertia, gravity,
// drag, and the joints tied to it.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet damping is the fraction of velocity lost per second; drag divides the velocity by
// (1 + drag · dt) every step.
float DampingOf(float drag) {
    // Bullet scales velocity by (1 - damping)^dt in a step, so this value makes one step come out
    // as 1 / (1 + drag · dt). With drag 1 and a step of 0.02 s, fifty steps leave 1.02^-50, about
    // 0.37 of the speed, and the damping is about 0.63.
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::FixedDeltaTime();
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Inertia of a solid box that fills the shape's bounds, from its half sides h. A box of 2 × 4 × 6
// m and 3 kg has h = (1, 2, 3) and gives (13, 10, 5).
btVector3 BoxInertia(const btCollisionShape& shape, const btTransform& frame, float mass) {
    btVector3 low, high;
    shape.getAabb(frame, low, high);
    const btVector3 h = (high - low) * 0.5f;
    return btVector3(h.y() * h.y() + h.z() * h.z(), h.x() * h.x() + h.z() * h.z(), h.x() * h.x() + h.y() * h.y()) *
           (mass / 3.0f);
}

// Volume of the bounding box, not of the shape itself, so a sphere counts as its enclosing cube.
// The floor keeps a flat shape from making the total volume zero, which UpdateMassProperties
// divides by.
float VolumeOf(const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

}  // namespace

namespace physics_detail {

// Works from the inside out: local frames first, then the shape made from them, then the
// thickness, mass and sweep settings that are read from that shape.
void WorldState::RebuildBodyShape(BodyEntry& body) {
    body.centerOfMass = body.body->centerOfMass;
    for (ColliderEntry* solid : body.solids) solid->localFrame = LocalFrameOf(*solid, &body);
    // One collider on the body's own object with no offset is used as it is: the common car
    // and prop case costs Bullet nothing extra.
    const bool direct = body.solids.size() == 1 && &body.solids[0]->collider->Owner() == &body.body->Owner() &&
                        body.solids[0]->collider->Center() == glm::vec3(0.0f) && body.centerOfMass == glm::vec3(0.0f);
    btCollisionShape* target = body.compound.get();
    if (direct) {
        target = body.solids[0]->shape;
    } else {
        btCompoundShape& compound = *body.compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (ColliderEntry* solid : body.solids) compound.addChildShape(solid->localFrame, solid->shape);
    }
    body.direct = direct;
    btRigidBody& rigid = *body.rigid;
    // The shape is exchanged while the body is out of the world, so the world does not hold on to
    // collision data for the old one. A compound refilled in place keeps its pointer and skips
    // this; its new bounds reach the world through updateSingleAabb at the end.
    if (rigid.getCollisionShape() != target) {
        const bool inWorld = rigid.isInWorld();
        if (inWorld) world.removeRigidBody(&rigid);
        rigid.setCollisionShape(target);
        if (inWorld) {
            world.addRigidBody(&rigid, FilterGroupOf(body), FilterMaskOf(body));
            // Adding a body of zero mass puts it to sleep in Bullet, so a kinematic one is forced
            // awake again.
            if (body.kinematic) rigid.forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    // Shortest side of the shape's bounds, 0 without solid colliders. ApplyContinuousCollision
    // reads it, so it has to be set before that call.
    body.thinnest = 0.0f;
    if (!body.solids.empty()) {
        btVector3 low, high;
        target->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        body.thinnest = std::min({size.x(), size.y(), size.z()});
    }
    UpdateMassProperties(body);
    ApplyContinuousCollision(body);
    if (rigid.isInWorld()) world.updateSingleAabb(&rigid);
}

void WorldState::ApplyContinuousCollision(BodyEntry& body) {
    btRigidBody& rigid = *body.rigid;
    if (!body.body->continuousCollision || body.kinematic || body.solids.empty()) {
        // A threshold of 0 turns Bullet's sweep off.
        rigid.setCcdMotionThreshold(0.0f);
        return;
    }
    // A body is swept once a step would carry it more than half its thinnest side: any slower
    // and its first contact with a wall is never deep enough to push it out the far side.
    const float half = body.thinnest * 0.5f;
    // A body 0.4 m thin is swept once it moves more than 0.2 m in a step, using a sphere of radius
    // 0.18 m.
    rigid.setCcdMotionThreshold(half);
    rigid.setCcdSweptSphereRadius(half * 0.9f);
}

void WorldState::UpdateMassProperties(BodyEntry& body) {
    btRigidBody& rigid = *body.rigid;
    PhysicsBody& settings = *body.body;
    if (body.kinematic) {
        // Zero mass means immovable to Bullet: forces and contacts do not push a kinematic body.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.updateInertiaTensor();
        return;
    }
    const float mass = settings.mass;
    btVector3 inertia(0, 0, 0);
    if (body.solids.empty()) {
        // With no shape to measure, 2/5 · m · r² with r = 1 stands in, so 10 kg gives 4 about each
        // axis.
        inertia = btVector3(1, 1, 1) * (0.4f * mass);  // a ball of 1 m
    } else if (body.direct) {
        const btCollisionShape& shape = *body.solids[0]->shape;
        // Concave shapes such as Bullet's triangle meshes do not work out a usable inertia for a
        // moving body, so their bounding box is used.
        if (shape.isConvex()) shape.calculateLocalInertia(mass, inertia);
        else inertia = BoxInertia(shape, btTransform::getIdentity(), mass);
    } else {
        // Mass is shared by volume; each part's inertia is turned into the body's axes (its
        // diagonal kept) and moved to the body's origin.
        float volume = 0.0f;
        for (const ColliderEntry* solid : body.solids) volume += VolumeOf(*solid->shape);
        for (const ColliderEntry* solid : body.solids) {
            // Bounding volumes of 3 and 1 split a mass of 8 into 6 and 2.
            const float share = mass * VolumeOf(*solid->shape) / volume;
            btVector3 local(0, 0, 0);
            if (solid->shape->isConvex()) solid->shape->calculateLocalInertia(share, local);
            else local = BoxInertia(*solid->shape, btTransform::getIdentity(), share);
            const btMatrix3x3& r = solid->localFrame.getBasis();
            const btVector3& d = solid->localFrame.getOrigin();
            const float d2 = d.length2();
            for (int k = 0; k < 3; ++k) {
                float turned = 0.0f;
                // Row k of the rotation, squared and weighted by the part's own inertia, gives the
                // k-th diagonal entry of R · I · Rᵀ.
                for (int j = 0; j < 3; ++j) turned += r[k][j] * r[k][j] * local[j];
                // The second term is the parallel axis rule: a part of 2 kg at (3, 0, 0) adds
                // nothing about x and 18 about y and z.
                inertia[k] += turned + share * (d2 - d[k] * d[k]);
            }
        }
    }
    const glm::vec3 authored = settings.inertiaTensor;
    // A tensor set on the body replaces the computed one; all zeros means compute it.
    if (authored != glm::vec3(0.0f)) inertia = ToBt(authored);
    // Bullet reads a zero inertia component as an axis that cannot turn. The floor keeps a set
    // tensor such as (0, 5, 5) from locking x: at 1000 kg, x becomes 0.001.
    for (int k = 0; k < 3; ++k) inertia[k] = std::max(inertia[k], 1e-6f * mass);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
}

void WorldState::ApplyGravity(BodyEntry& body) {
    const bool falls = body.body->useGravity && !body.kinematic;
    body.rigid->setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
}

void WorldState::ApplyBodySettings(BodyEntry& body) {
    PhysicsBody& settings = *body.body;
    btRigidBody& rigid = *body.rigid;
    // Bullet takes a body's group and mask when it is added, so a switch to or from kinematic
    // takes the body out here and adds it again below. A body not yet in the world takes the same
    // path and is added for the first time. The comparison needs the old `body.kinematic`, so it
    // comes before the assignment.
    const bool groupChanges = body.kinematic != settings.isKinematic || !rigid.isInWorld();
    if (rigid.isInWorld() && groupChanges) world.removeRigidBody(&rigid);
    body.kinematic = settings.isKinematic;
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    UpdateMassProperties(body);
    // The world's gravity never reaches bodies on its own: each gets its own, or none.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag above has to be set before addRigidBody below, which otherwise gives a dynamic body
    // the world's gravity in place of this one.
    ApplyGravity(body);
    rigid.setDamping(DampingOf(settings.drag), DampingOf(settings.angularDrag));
    ApplyContinuousCollision(body);
    auto freeAxes = [](const AxisLocks& locks) {
        return btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f);
    };
    rigid.setLinearFactor(freeAxes(settings.lockPosition));
    rigid.setAngularFactor(freeAxes(settings.lockRotation));
    // The factors hold back later impulses but leave present speed alone. Multiplying removes what
    // is left along an axis just locked: (3, 0, 5) with z locked becomes (3, 0, 0).
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
    if (body.kinematic) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (groupChanges) {
        world.addRigidBody(&rigid, FilterGroupOf(body), FilterMaskOf(body));
        // Starts interpolation at the present pose, so the body is not blended from an older one.
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    }
    // Forced because the plain setter does not override DISABLE_DEACTIVATION, and a body turned
    // dynamic again would otherwise never sleep.
    rigid.forceActivationState(body.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid.setDeactivationTime(0.0f);
}

// ---- joints -------------------------------------------------------------------------------

void WorldState::TryMakeJoint(JointEntry& entry) {
    // Can be called repeatedly: it returns without change while the constraint exists, once the
    // joint has broken, or until the bodies it needs are in the world.
    if (entry.constraint) return;
    Joint& joint = *entry.joint;
    if (joint.broken) return;
    auto* own = joint.Owner().GetComponent<PhysicsBody>();
    if (!own || !own->entry) return;
    BodyEntry* other = nullptr;
    if (entry.wantsConnectedBody) {
        PhysicsBody* connected = joint.connectedBody.Get();
        if (!connected || !connected->entry) return;  // not yet in the world, or gone for good
        other = connected->entry;
    }
    const Transform& t = joint.GetTransform();
    const glm::vec3 axis = joint.FrameAxis();
    // An axis of almost no length cannot be normalized, so world z takes its place.
    btVector3 z = glm::dot(axis, axis) > 1e-12f ? ToBt(glm::normalize(t.TransformDirection(axis))) : btVector3(0, 0, 1);
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // The constructor takes rows, so x, y and z become the columns and the joint's axis is the z
    // axis of the frame.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    const btTransform anchor(basis, ToBt(t.TransformPoint(joint.anchor)));
    // One world anchor is written in the space of each body, so both frames coincide in the
    // present pose and the new joint does not pull the bodies. Without a second body, Bullet's
    // fixed body is used and the anchor stays in world space.
    const btTransform frameA = own->entry->rigid->getWorldTransform().inverse() * anchor;
    const btTransform frameB = other ? other->rigid->getWorldTransform().inverse() * anchor : anchor;
    btRigidBody& b = other ? *other->rigid : btTypedConstraint::getFixedBody();
    entry.constraint = joint.CreateConstraint(*own->entry->rigid, b, frameA, frameB);
    entry.a = own->entry;
    entry.b = other;
    // True turns off collision between the two linked bodies.
    world.addConstraint(entry.constraint.get(), true);
    own->entry->rigid->activate(true);
    if (other) other->rigid->activate(true);
}

// Removes the constraints that touch the body but keeps their entries and does not mark the joints
// broken, so TryMakeJoint can build them again later.
void WorldState::BreakJointsOf(const BodyEntry& body) {
    for (auto& joint : joints) {
        if (!joint->constraint || (joint->a != &body && joint->b != &body)) continue;
        world.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->a = joint->b = nullptr;
    }
}

void WorldState::ArmJointBreaks(float dt) {
    for (auto& entry : joints) {
        if (!entry->constraint) continue;
        const float force = entry->joint->breakForce;
        // Bullet compares impulses, so the force is multiplied by the step: 500 N over 0.02 s
        // gives a threshold of 10. A break force of 0 or less makes the joint unbreakable.
        entry->constraint->setBreakingImpulseThreshold(force > 0.0f ? force * dt : SIMD_INFINITY);
    }
}

void WorldState::BreakOverloadedJoints() {
    for (auto& entry : joints) {
        // Bullet switches off a constraint whose impulse passed its threshold within the step.
        if (!entry->constraint || entry->constraint->isEnabled()) continue;
        // The world holds a plain pointer to the constraint, so it is removed there before the
        // entry frees it.
        world.removeConstraint(entry->constraint.get());
        entry->constraint.reset();
        if (entry->a) entry->a->rigid->activate(true);
        if (entry->b) entry->b->rigid->activate(true);
        entry->a = entry->b = nullptr;
        Joint& joint = *entry->joint;
        // Set before Destroy, so that TryMakeJoint refuses this joint from here on.
        joint.broken = true;
        joint.GetScene().Destroy(joint);
    }
}

}  // namespace physics_detail
}  // namespace engine
