// The Bullet world, the pair filter, and the lookups shared by the physics sources.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

namespace physics_detail {

// Gives position and rotation only, since a btTransform has no scale; callers that need scale must
// apply it themselves.
btTransform ObjectPose(const Transform& transform) {
    return btTransform(ToBt(glm::normalize(transform.Rotation())), ToBt(transform.Position()));
}

// The centre is scaled before the object's rotation turns it: centre (1, 0, 0) at scale 2 puts the
// frame 2 units along the object's own x axis.
btTransform ColliderWorldFrame(const ColliderEntry& entry) {
    const Collider& c = *entry.collider;
    return ObjectPose(c.GetTransform()) * btTransform(btQuaternion::getIdentity(), ToBt(c.Center() * entry.scale));
}

// Bullet copies group and mask into the broadphase proxy when an object is added, so a change to
// kinematic or trigger reaches the pair filter only after ReAdd or StartAfresh.
int FilterGroupOf(const BodyEntry& body) { return body.kinematic ? KinematicGroup : DynamicGroup; }
int FilterMaskOf(const BodyEntry& body) { return body.kinematic ? KinematicMask : DynamicMask; }
int FilterGroupOf(const ColliderEntry& entry) { return entry.trigger ? TriggerGroup : StaticGroup; }
int FilterMaskOf(const ColliderEntry& entry) { return entry.trigger ? TriggerMask : StaticMask; }

// Null means either that no body owns the collider or that the body sits on the collider's own
// object; only a body on another object is returned.
SceneObject* BodyObjectOf(const ColliderEntry& entry) {
    if (!entry.owner) return nullptr;
    SceneObject& bodyObject = entry.owner->body->Owner();
    return &bodyObject == &entry.collider->Owner() ? nullptr : &bodyObject;
}

// Turns the object, part and index of a Bullet hit into the collider behind it. The user index
// says what the user pointer points at, so it must be checked before the cast. Unknown kinds and
// bodies without solids give null.
ColliderEntry* Resolve(const btCollisionObject* object, int part, int index) {
    if (object->getUserIndex() == ColliderKind) return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != BodyKind) return nullptr;
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    const auto& solids = body->solids;
    if (solids.empty()) return nullptr;
    if (solids.size() == 1 || body->direct) return solids[0];
    // Compound children report (-1, child index); a triangle mesh child reports its triangle.
    if (part == -1 && index >= 0 && index < static_cast<int>(solids.size())) return solids[index];
    // Here the index does not choose a solid: part 0, index 412 is a triangle inside a mesh, so
    // the first concave solid answers.
    for (ColliderEntry* solid : solids)
        if (solid->shape->isConcave()) return solid;
    return solids[0];
}

// Takes the smallest distance over the body's solids, never below 0. A body without solids is
// measured from its origin.
float DistanceToBody(const BodyEntry& body, const btVector3& point) {
    const btTransform& pose = body.rigid->getWorldTransform();
    if (body.solids.empty()) return (point - pose.getOrigin()).length();
    float best = BT_LARGE_FLOAT;
    for (const ColliderEntry* solid : body.solids) {
        const btTransform frame = pose * solid->localFrame;
        float distance;
        // The GJK solver takes only convex shapes. Others are measured to their bounding box,
        // which can be nearer than the real surface.
        if (solid->shape->isConvex()) {
            btGjkEpaSolver2::sResults results;
            distance = btGjkEpaSolver2::SignedDistance(point, 0.0f, static_cast<const btConvexShape*>(solid->shape),
                                                       frame, results);
        } else {
            btVector3 low, high;
            solid->shape->getAabb(frame, low, high);
            // Clamping gives the box point nearest to the query: x = 5 against a box from -1 to 2
            // gives 2, so 3 units remain on that axis.
            const btVector3 nearest(std::clamp(point.x(), low.x(), high.x()), std::clamp(point.y(), low.y(), high.y()),
                                    std::clamp(point.z(), low.z(), high.z()));
            distance = (point - nearest).length();
        }
        // The signed distance is negative inside a shape; a point inside counts as touching, at 0.
        best = std::min(best, std::max(distance, 0.0f));
    }
    return best;
}

// Bullet asks this when it is about to create an overlapping pair, so pairs already cached are not
// asked about again. Both sides must accept each other's group.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // User index 2 carries the layer. User index 3 ties an object to its body, negative for none:
    // 7 and 7 are refused, while 7 and 9, or -1 and -1, may meet.
    if (!layers->LayersCollide(o0->getUserIndex2(), o1->getUserIndex2())) return false;
    // A body's own triggers do not report the body.
    return o0->getUserIndex3() < 0 || o0->getUserIndex3() != o1->getUserIndex3();
}

// The filter and Bullet keep raw pointers to members of this object, so it must stay at one
// address.
WorldState::WorldState()
    : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    filter.layers = &layers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static geometry does not move unless we move it, and then we update it ourselves.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    // This callback is a Bullet global, shared by every world in the process.
    gContactAddedCallback = &OnContactAdded;
    // Boxes and hulls meet triangles with a whole face of contacts (clipped), not the one
    // deepest point per step: a car sliding at speed keeps four contacts under it.
    world.getDispatchInfo().m_enableSatConvex = true;
    for (int shape : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
        dispatcher.registerCollisionCreateFunc(shape, TRIANGLE_SHAPE_PROXYTYPE, &triangleContacts);
}

// Joints go first because their constraints refer to the rigid bodies. Clearing entry and world
// leaves components that outlive this object without dangling pointers.
WorldState::~WorldState() {
    for (auto& joint : joints) {
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
        joint->joint->entry = nullptr;
        joint->joint->world = nullptr;
    }
    for (auto& collider : colliders) {
        if (!collider->collider) continue;
        if (collider->object) world.removeCollisionObject(collider->object.get());
        collider->collider->entry = nullptr;
        collider->collider->world = nullptr;
    }
    for (auto& body : bodies) {
        world.removeRigidBody(body->rigid.get());
        body->body->entry = nullptr;
        body->body->world = nullptr;
    }
}

// Removing and adding again gives the object a new proxy with its present group and mask. Anything
// not marked BodyKind is taken to be a ColliderEntry.
void WorldState::ReAdd(btCollisionObject& object) {
    if (object.getUserIndex() == BodyKind) {
        auto& body = *static_cast<BodyEntry*>(object.getUserPointer());
        world.removeRigidBody(body.rigid.get());
        world.addRigidBody(body.rigid.get(), FilterGroupOf(body), FilterMaskOf(body));
        // Keeps Bullet from putting a kinematic body to sleep.
        if (body.kinematic) body.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        auto& entry = *static_cast<ColliderEntry*>(object.getUserPointer());
        world.removeCollisionObject(&object);
        world.addCollisionObject(&object, FilterGroupOf(entry), FilterMaskOf(entry));
    }
}

// Takes everything out of Bullet, resets its internal state and puts it back in a fixed order, so
// what earlier steps left there does not affect later ones.
void WorldState::StartAfresh() {
    afreshDue = false;
    // Everything in Bullet, in the order it joined our world (ids grow as entries are made).
    struct Entered {
        uint32_t id;
        BodyEntry* body;
        ColliderEntry* collider;
    };
    std::vector<Entered> entered;
    entered.reserve(bodies.size() + colliders.size());
    for (auto& body : bodies) entered.push_back({body->id, body.get(), nullptr});
    for (auto& collider : colliders)
        if (collider->collider && collider->object) entered.push_back({collider->id, nullptr, collider.get()});
    // Bodies and colliders were gathered separately; sorting merges them, so bodies 3 and 5 with
    // collider 1 enter as 1, 3, 5.
    std::sort(entered.begin(), entered.end(), [](const Entered& a, const Entered& b) { return a.id < b.id; });

    // Constraints leave before the bodies they link and return after them.
    for (auto& joint : joints)
        if (joint->constraint) world.removeConstraint(joint->constraint.get());
    for (const Entered& e : entered) {
        if (e.body)
            world.removeRigidBody(e.body->rigid.get());
        else
            world.removeCollisionObject(e.collider->object.get());
    }
    // Empty now: the broadphase drops its trees, counters and proxy ids, the solver its seed.
    broadphase.resetPool(&dispatcher);
    solver.reset();
    for (const Entered& e : entered) {
        if (e.body) {
            BodyEntry& b = *e.body;
            world.addRigidBody(b.rigid.get(), FilterGroupOf(b), FilterMaskOf(b));
            // Dynamic bodies wake even if they were asleep, and their countdown to sleep restarts
            // from zero.
            b.rigid->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            b.rigid->setDeactivationTime(0.0f);
            // Bullet keeps a second pose and velocities for interpolation; overwriting them with
            // the current ones drops leftovers of the last step.
            b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
            b.rigid->setInterpolationLinearVelocity(b.rigid->getLinearVelocity());
            b.rigid->setInterpolationAngularVelocity(b.rigid->getAngularVelocity());
            b.rigid->setHitFraction(1.0f);
        } else {
            world.addCollisionObject(e.collider->object.get(), FilterGroupOf(*e.collider), FilterMaskOf(*e.collider));
        }
    }
    // The true flag turns off collisions between the two linked bodies.
    for (auto& joint : joints)
        if (joint->constraint) world.addConstraint(joint->constraint.get(), true);
}

}  // namespace physics_detail
}  // namespace engine
