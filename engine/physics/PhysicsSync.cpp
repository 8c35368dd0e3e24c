// Between the scene and Bullet: what gameplay moved goes in before a step, the poses of
// moving bodies come out after it.
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/WorldInternals.h"

namespace engine::physics_detail {
namespace {

// Tests squared lengths against a squared epsilon, so the origin and each basis row may differ by
// up to 1e-5. That absorbs the rounding in a local frame recomputed for a collider that only rode
// along with its body.
bool Near(const btTransform& a, const btTransform& b) {
    constexpr float epsilon = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > epsilon * epsilon) return false;
    const btMatrix3x3& p = a.getBasis();
    const btMatrix3x3& q = b.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((p[i] - q[i]).length2() > epsilon * epsilon) return false;
    return true;
}

}  // namespace

void WorldState::Sync() {
    if (layers.Revision() != layersRevision) {
        // Existing pairs were filtered with the old matrix: let Bullet find them afresh.
        layersRevision = layers.Revision();
        for (auto& body : bodies) ReAdd(*body->rigid);
        for (auto& collider : colliders)
            if (collider->collider && collider->object) ReAdd(*collider->object);
    }

    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        const SceneObject& object = b.body->Owner();
        if (object.Layer() != b.layer) {
            b.layer = object.Layer();
            b.rigid->setUserIndex2(b.layer);
            ReAdd(*b.rigid);
        }
        if (b.kinematic) {
            b.previousPosition = b.currentPosition;
            b.previousRotation = b.currentRotation;
        }
        const uint64_t stamp = object.GetTransform().WorldChangeStamp();
        if (stamp == b.stamp) continue;
        b.stamp = stamp;
        const btTransform objectPose = ObjectPose(object.GetTransform());
        const btTransform pose = objectPose * b.CenterOffset();
        if (b.kinematic) {
            // Bullet takes the kinematic body's velocity from this move, so it pushes.
            b.rigid->setWorldTransform(pose);
        } else {
            b.rigid->setCenterOfMassTransform(pose);
            b.rigid->activate(true);
            // A body moved by hand takes its joints along: they are made again (below) from
            // where it was put, or a prop whose chunk is moved into place right after it was
            // made would be hauled back to where it was made.
            BreakJointsOf(b);
            b.previousPosition = ToGlm(objectPose.getOrigin());
            b.previousRotation = ToGlm(objectPose.getRotation());
        }
        b.currentPosition = ToGlm(objectPose.getOrigin());
        b.currentRotation = ToGlm(objectPose.getRotation());
        world.updateSingleAabb(b.rigid.get());
    }

    // Meshes that changed under their colliders.
    for (ColliderEntry* e : watched)
        if (e->collider && e->collider->ShapeOutdated()) e->collider->ShapeChanged();

    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& e = *colliders[i];
        if (!e.collider) continue;
        Collider& c = *e.collider;
        const SceneObject& object = c.Owner();
        if (object.Layer() != e.layer) {
            e.layer = object.Layer();
            if (e.object) {
                e.object->setUserIndex2(e.layer);
                ReAdd(*e.object);
            }
        }
        const uint64_t stamp = object.GetTransform().WorldChangeStamp();
        if (stamp == e.stamp) continue;
        e.stamp = stamp;
        // Re-parenting may have moved it onto another body, or off one.
        BodyEntry* owner = FindOwner(object, nullptr);
        if (owner != e.owner) {
            Detach(e);
            Attach(e, owner);
            continue;
        }
        const glm::vec3 scale = object.GetTransform().LossyScale();
        const bool rescaled = scale != e.scale;
        if (rescaled) {
            e.scale = scale;
            e.shape = c.ShapeFor(scale);
        }
        if (e.object) {
            if (rescaled) {
                e.object->setCollisionShape(e.shape);
                ReAdd(*e.object);
            }
            e.object->setWorldTransform(ColliderWorldFrame(e));
            world.updateSingleAabb(e.object.get());
        } else if (e.owner && (rescaled || !Near(LocalFrameOf(e, e.owner), e.localFrame))) {
            RebuildBodyShape(*e.owner);
        }
        c.ReleaseRetiredShape();
    }

    for (auto& joint : joints) TryMakeJoint(*joint);
}

void WorldState::ApplyPending(float dt) {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        btRigidBody& rigid = *b.rigid;
        // For a dynamic body this is the path of the previous step, ending where WriteBack left
        // it, not at the present pose. A body stepped from x = 0 to 2 and then teleported to 50 is
        // swept from 0 to 2, and its next path starts at 50.
        b.sweepFrom = b.lastStart;
        b.sweepTo = b.kinematic ? rigid.getWorldTransform() : b.lastEnd;
        b.lastStart = rigid.getWorldTransform();
        if (b.kinematic) continue;
        constexpr glm::vec3 zero(0.0f);
        if (b.force != zero || b.acceleration != zero) {
            // Force is divided by mass, acceleration is not: 100 N on 2 kg over 0.02 s adds 1 m/s.
            // The linear factor below cancels the change along locked axes, and clearing the sums
            // makes each push last one step.
            const btVector3 dv = (ToBt(b.force) * rigid.getInvMass() + ToBt(b.acceleration)) * dt;
            rigid.setLinearVelocity(rigid.getLinearVelocity() + dv * rigid.getLinearFactor());
            b.force = b.acceleration = zero;
        }
        if (b.torque != zero || b.angularAcceleration != zero) {
            const btVector3 dw =
                (rigid.getInvInertiaTensorWorld() * ToBt(b.torque) + ToBt(b.angularAcceleration)) * dt;
            rigid.setAngularVelocity(rigid.getAngularVelocity() + dw * rigid.getAngularFactor());
            b.torque = b.angularAcceleration = zero;
        }
        // Taken after the pending pushes but before Bullet applies gravity and contacts.
        b.stepStartVelocity = ToGlm(rigid.getLinearVelocity());
    }
}

void WorldState::WriteBack() {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (b.kinematic) continue;
        // Shifted even when the pose turns out unchanged, so a body at rest has equal poses and
        // needs no interpolation.
        b.previousPosition = b.currentPosition;
        b.previousRotation = b.currentRotation;
        b.lastEnd = b.rigid->getWorldTransform();
        const btTransform pose = b.ObjectPose();
        const glm::vec3 position = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        // Skipping the write leaves the change stamp alone, so resting bodies cost nothing in the
        // loop below or in the next Sync.
        if (position == b.currentPosition && rotation == b.currentRotation) continue;
        b.currentPosition = position;
        b.currentRotation = rotation;
        b.body->GetTransform().SetPositionAndRotation(position, rotation);
    }
    // Stamps are taken once every body is written: a body riding another moved twice.
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (b.kinematic) continue;
        const uint64_t stamp = b.body->GetTransform().WorldChangeStamp();
        if (stamp == b.stamp) continue;
        b.stamp = stamp;
        // Solid colliders moved with the body's shape; only their stamps need catching up, or the
        // next Sync would examine them all again.
        for (ColliderEntry* solid : b.solids) solid->stamp = solid->collider->GetTransform().WorldChangeStamp();
        for (ColliderEntry* trigger : b.triggers) {
            trigger->stamp = trigger->collider->GetTransform().WorldChangeStamp();
            // A trigger has its own collision object, which Bullet does not carry along with the
            // body, so it is moved by hand.
            trigger->object->setWorldTransform(ColliderWorldFrame(*trigger));
            world.updateSingleAabb(trigger->object.get());
        }
    }
}

}  // namespace engine::physics_detail
