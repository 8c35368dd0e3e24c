// Bodies, colliders and joints joining and leaving the world, and which body a collider
// moves with.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using namespace physics_detail;

namespace {

// Keeps the list in id order even when an old entry comes back late: 5 put into 3, 9 gives 3, 5,
// 9. The order then doesn't depend on when entries were attached.
template <class Entry>
void InsertById(std::vector<Entry*>& list, Entry* entry) {
    list.insert(std::upper_bound(list.begin(), list.end(), entry,
                                 [](const Entry* a, const Entry* b) { return a->id < b->id; }),
                entry);
}

// Keeps the order of the remaining entries and does nothing if the entry isn't in the list.
template <class Entry>
void Erase(std::vector<Entry*>& list, const Entry* entry) {
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

// Counts the ancestors: 0 for a root object, 1 for its child.
int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

}  // namespace

namespace physics_detail {

// ---- ownership and shapes -----------------------------------------------------------------

BodyEntry* WorldState::FindOwner(const SceneObject& object, const BodyEntry* leaving) const {
    // Finds the nearest body at or above the object. `leaving` is a body to pass over while it is
    // still registered, or null.
    if (bodyOfObject.empty()) return nullptr;
    // The walk starts at the object itself, so a body there wins over one on a parent.
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        auto found = bodyOfObject.find(o);
        if (found == bodyOfObject.end()) continue;
        if (found->second != leaving) return found->second;
        // A second body on the same object takes over from the one leaving.
        for (const auto& body : bodies)
            if (body.get() != leaving && &body->body->Owner() == o) return body.get();
    }
    return nullptr;
}

btTransform WorldState::LocalFrameOf(const ColliderEntry& entry, const BodyEntry* owner) const {
    // A btTransform carries no scale, so the collider's scale is applied to its centre by hand.
    const Collider& c = *entry.collider;
    const btTransform centre(btQuaternion::getIdentity(), ToBt(c.Center() * entry.scale));
    if (!owner) return centre;
    // Bullet places a body's origin at its centre of mass, so child frames shift the other way.
    // With the centre of mass at (0, -0.5, 0), an unmoved collider on the body's own object sits
    // at (0, 0.5, 0).
    const btTransform fromCentreOfMass(btQuaternion::getIdentity(), ToBt(-owner->centerOfMass));
    // On the same object the two poses cancel out, so the inverse below isn't needed.
    if (&c.Owner() == &owner->body->Owner()) return fromCentreOfMass * centre;
    // Read from right to left: collider frame to world, world to the body's object, then to its
    // centre of mass. A body at x = 10 with a collider object at x = 12, both unrotated, gives x =
    // 2.
    return fromCentreOfMass * ObjectPose(owner->body->GetTransform()).inverse() * ObjectPose(c.GetTransform()) * centre;
}

// Puts a collider into the simulation in one of two forms: triggers and colliders without a body
// get a Bullet object of their own, while a body's solids become part of its compound shape. The
// entry must be detached first, because the owner and object it holds are overwritten.
void WorldState::Attach(ColliderEntry& entry, BodyEntry* owner) {
    Collider& c = *entry.collider;
    SceneObject& object = c.Owner();
    entry.owner = owner;
    // These are copies taken at attach time. Detach relies on the stored trigger flag to undo
    // exactly what was done here, even if the collider's own flag has changed since.
    entry.trigger = c.IsTrigger();
    entry.layer = object.Layer();
    entry.scale = object.GetTransform().LossyScale();
    entry.stamp = object.GetTransform().WorldChangeStamp();
    // The shape is made for the scale just stored, so the scale has to be read first.
    entry.shape = c.ShapeFor(entry.scale);

    if (entry.trigger || !owner) {
        auto bullet = std::make_unique<btCollisionObject>();
        bullet->setCollisionShape(entry.shape);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        flags |= entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : ContactCallbackFlag;
        bullet->setCollisionFlags(flags);
        // Bullet skips pairs in which neither side is active, so a sleeping object costs no narrow
        // phase work against resting bodies.
        bullet->setActivationState(ISLAND_SLEEPING);
        bullet->setUserIndex(ColliderKind);
        // The entry's address must stay fixed while Bullet holds it. Entries live behind
        // unique_ptr, so growth of the collider list doesn't move them.
        bullet->setUserPointer(&entry);
        bullet->setUserIndex2(entry.layer);
        bullet->setUserIndex3(owner ? static_cast<int>(owner->id) : -1);
        bullet->setWorldTransform(ColliderWorldFrame(entry));
        // Shape and transform are set before this call, because Bullet computes the broadphase box
        // from them when the object is added.
        world.addCollisionObject(bullet.get(), FilterGroupOf(entry), FilterMaskOf(entry));
        // Bullet's world keeps a bare pointer; the entry owns the object and must outlive its stay
        // there.
        entry.object = std::move(bullet);
        if (entry.trigger) ++triggerCount;
        if (owner) InsertById(owner->triggers, &entry);
    } else {
        if (entry.shape->isConcave() && !owner->kinematic)
            Log::Error(c.DisplayText() + ": a triangle mesh cannot collide as part of the dynamic body " +
                       owner->body->DisplayText() + "; use a convex hull or primitives");
        InsertById(owner->solids, &entry);
        RebuildBodyShape(*owner);
    }
    // Comes last, once the new shape is in use: until then Bullet could still be pointing at the
    // old one.
    c.ReleaseRetiredShape();
}

// Marks the entry as left and sweeps the lists only when more than half are marked, which spreads
// the cost of removal. With 10 entries, the fifth removal returns early and the sixth sweeps.
// Until then, loops over `colliders` must skip entries with a null collider.
void WorldState::Forget(ColliderEntry& entry) {
    entry.collider = nullptr;
    ++leftColliders;
    if (leftColliders * 2 <= colliders.size()) return;
    // `watched` holds bare pointers to entries the next line destroys, so it is cleaned first.
    std::erase_if(watched, [](const ColliderEntry* e) { return !e->collider; });
    std::erase_if(colliders, [](const auto& e) { return !e->collider; });
    leftColliders = 0;
}

// Undoes Attach. An entry with its own Bullet object was a trigger or had no body; otherwise it
// was part of its owner's compound, which is rebuilt without it.
void WorldState::Detach(ColliderEntry& entry) {
    BodyEntry* owner = entry.owner;
    entry.owner = nullptr;
    if (entry.object) {
        // The object leaves the world before it is destroyed, or Bullet would keep a dangling
        // pointer.
        world.removeCollisionObject(entry.object.get());
        entry.object.reset();
        if (entry.trigger) --triggerCount;
        if (owner) Erase(owner->triggers, &entry);
    } else if (owner) {
        Erase(owner->solids, &entry);
        RebuildBodyShape(*owner);
    }
}

}  // namespace physics_detail

// ---- PhysicsWorld: joining and leaving ------------------------------------------------------

void PhysicsWorld::AddBody(PhysicsBody& body) {
    if (body.entry) return;
    WorldState& s = *state;
    body.Validate();
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.body = &body;
    b.id = s.nextId++;
    b.depth = DepthOf(body.Owner());
    b.compound = std::make_unique<btCompoundShape>();
    b.centerOfMass = body.centerOfMass;
    // The rigid body's pose is that of the centre of mass, not of the object's origin.
    const btTransform pose = ObjectPose(body.GetTransform()) * b.CenterOffset();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, b.compound.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = pose;
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserIndex(BodyKind);
    b.rigid->setUserPointer(&b);
    b.layer = body.Owner().Layer();
    b.rigid->setUserIndex2(b.layer);
    b.rigid->setUserIndex3(static_cast<int>(b.id));
    b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | ContactCallbackFlag);
    b.rigid->setSleepingThresholds(0.1f, 0.1f);
    // Start and end of each motion record begin equal, so a new body doesn't seem to have moved.
    // The positions are those of the object, while the sweep frames are at the centre of mass.
    b.previousPosition = b.currentPosition = body.GetTransform().Position();
    b.previousRotation = b.currentRotation = ToGlm(pose.getRotation());
    b.sweepFrom = b.sweepTo = b.lastStart = b.lastEnd = pose;
    b.stamp = body.GetTransform().WorldChangeStamp();
    b.kinematic = body.isKinematic;
    body.world = this;
    body.entry = &b;

    // Bodies are ordered by depth, then id, so parents come before children: depth 0 with id 7
    // precedes depth 1 with id 3.
    auto at = std::upper_bound(s.bodies.begin(), s.bodies.end(), b, [](const BodyEntry& x, const auto& y) {
        return x.depth != y->depth ? x.depth < y->depth : x.id < y->id;
    });
    s.bodies.insert(at, std::move(entry));
    // emplace doesn't replace an existing entry, so when an object has two bodies the first one
    // stays its owner.
    s.bodyOfObject.emplace(&body.Owner(), &b);
    s.ApplyBodySettings(b);
    if (!b.kinematic) {
        b.rigid->setLinearVelocity(ToBt(body.velocity));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity));
    }

    // Colliders already in the world on this object or below it now move with the body.
    for (auto& collider : s.colliders) {
        // Entries that have left stay in the list until Forget sweeps it.
        if (!collider->collider) continue;
        SceneObject& object = collider->collider->Owner();
        if (&object != &body.Owner() && !object.IsDescendantOf(body.Owner())) continue;
        BodyEntry* owner = s.FindOwner(object, nullptr);
        // A nearer body between this one and the collider keeps its collider, and nothing needs
        // rebuilding.
        if (owner == collider->owner) continue;
        s.Detach(*collider);
        s.Attach(*collider, owner);
    }
    // Joints can be added before their bodies, so each one gets another try now.
    for (auto& joint : s.joints) s.TryMakeJoint(*joint);
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (!body.entry) return;
    WorldState& s = *state;
    BodyEntry& b = *body.entry;
    // Joints go first, while the rigid body they refer to still exists.
    s.BreakJointsOf(b);
    if (!b.kinematic) {
        // The velocities are saved on the component, and AddBody starts from them if the body
        // joins again.
        body.velocity = ToGlm(b.rigid->getLinearVelocity());
        body.angularVelocity = ToGlm(b.rigid->getAngularVelocity());
    }
    // Its colliders stay in the world: they join a body further up, or the static world.
    std::vector<ColliderEntry*> riders = b.solids;
    // `riders` is a copy because Detach removes entries from the body's own lists during the loop
    // below.
    riders.insert(riders.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderEntry* rider : riders) {
        // The body is still in the map here, so it is named as leaving to keep FindOwner from
        // returning it.
        BodyEntry* owner = s.FindOwner(rider->collider->Owner(), &b);
        s.Detach(*rider);
        s.Attach(*rider, owner);
    }
    s.world.removeRigidBody(b.rigid.get());
    body.entry = nullptr;
    body.world = nullptr;
    auto mapped = s.bodyOfObject.find(&body.Owner());
    if (mapped != s.bodyOfObject.end() && mapped->second == &b) {
        s.bodyOfObject.erase(mapped);
        // If the object has another body, the map passes to it. This is the same scan in list
        // order that FindOwner uses, so both pick the same successor.
        for (const auto& other : s.bodies)
            if (other.get() != &b && &other->body->Owner() == &body.Owner()) {
                s.bodyOfObject.emplace(&body.Owner(), other.get());
                break;
            }
    }
    // Destroys the entry `b` refers to, so it has to be the last step.
    std::erase_if(s.bodies, [&](const auto& e) { return e.get() == &b; });
}

void PhysicsWorld::RefreshBody(PhysicsBody& body) {
    if (body.entry) state->ApplyBodySettings(*body.entry);
}

void PhysicsWorld::RefreshBodyShape(PhysicsBody& body) {
    if (!body.entry) return;
    BodyEntry& b = *body.entry;
    // The object stays where it is; the body's frame moves to the new centre of mass.
    const btTransform pose = b.ObjectPose();
    // `pose` was taken before this change; from here on CenterOffset and LocalFrameOf work with
    // the new centre.
    b.centerOfMass = body.centerOfMass;
    b.rigid->setCenterOfMassTransform(pose * b.CenterOffset());
    // Resets the motion records, so the shift of the frame isn't taken for movement.
    b.sweepFrom = b.sweepTo = b.lastStart = b.lastEnd = b.rigid->getWorldTransform();
    state->RebuildBodyShape(b);
    // Forced, because a sleeping body wouldn't respond to its new shape until something else woke
    // it.
    b.rigid->activate(true);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry) return;
    WorldState& s = *state;
    collider.Validate();
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = s.nextId++;
    collider.world = this;
    collider.entry = entry.get();
    ColliderEntry& e = *entry;
    s.colliders.push_back(std::move(entry));  // ids grow, so the list stays in id order
    if (collider.watched) s.watched.push_back(&e);
    // Attaching comes last, when the entry is listed and linked to its collider in both
    // directions.
    s.Attach(e, s.FindOwner(collider.Owner(), nullptr));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.entry) return;
    WorldState& s = *state;
    ColliderEntry& e = *collider.entry;
    // The pairs are dropped while the entry is still attached and linked; the exit calls are only
    // collected here.
    std::vector<TriggerCall> exits = s.DropPairsOf(e);
    s.Detach(e);
    collider.entry = nullptr;
    collider.world = nullptr;
    // This may destroy `e`, so nothing after it may use the entry.
    s.Forget(e);
    // Delivered at the end, so code run by the exit calls finds the collider already out of the
    // world.
    s.Deliver(std::move(exits));
}

void PhysicsWorld::RefreshColliderShape(Collider& collider) {
    if (!collider.entry) return;
    WorldState& s = *state;
    ColliderEntry& e = *collider.entry;
    e.shape = collider.ShapeFor(e.scale);
    if (e.object) {
        // Taking the object out and adding it again makes Bullet drop the pairs cached for the old
        // shape and compute a new box. The frame is set again because the collider's centre may
        // have changed too.
        s.world.removeCollisionObject(e.object.get());
        e.object->setCollisionShape(e.shape);
        e.object->setWorldTransform(ColliderWorldFrame(e));
        s.world.addCollisionObject(e.object.get(), FilterGroupOf(e), FilterMaskOf(e));
    } else if (e.owner) {
        s.RebuildBodyShape(*e.owner);
    }
    collider.ReleaseRetiredShape();
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.entry) return;
    WorldState& s = *state;
    // Only reported: the joint is still registered, and AddBody tries it again when a body
    // arrives.
    if (!joint.Owner().GetComponent<PhysicsBody>())
        Log::Error(joint.DisplayText() + ": needs a PhysicsBody on its object; it holds nothing until one is there");
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->id = s.nextId++;
    entry->wantsConnectedBody = static_cast<bool>(joint.connectedBody);
    joint.world = this;
    joint.entry = entry.get();
    JointEntry& e = *entry;
    s.joints.push_back(std::move(entry));
    s.TryMakeJoint(e);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (!joint.entry) return;
    WorldState& s = *state;
    JointEntry& e = *joint.entry;
    // The constraint is null if the joint was never made. Otherwise it must leave the world before
    // erasing the entry destroys it.
    if (e.constraint) s.world.removeConstraint(e.constraint.get());
    joint.entry = nullptr;
    joint.world = nullptr;
    std::erase_if(s.joints, [&](const auto& j) { return j.get() == &e; });
}

}  // namespace engine
