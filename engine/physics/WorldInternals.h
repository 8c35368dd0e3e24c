// The Bullet side of PhysicsWorld: bookkeeping entries for bodies, colliders and joints, the
// broadphase groups, and the helpers the physics sources share. Not for gameplay code.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/TriangleContacts.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Broadphase groups. Triggers pair with bodies only, and static geometry never meets static
// geometry or triggers: a trigger resting on a road chunk would otherwise cost a narrowphase
// against thousands of triangles every step, for nothing.
enum Group : int {
    DynamicGroup = 1 << 0,
    KinematicGroup = 1 << 1,
    StaticGroup = 1 << 2,
    TriggerGroup = 1 << 3,
};
constexpr int DynamicMask = DynamicGroup | KinematicGroup | StaticGroup | TriggerGroup;
constexpr int KinematicMask = DynamicGroup | TriggerGroup;
constexpr int StaticMask = DynamicGroup;
constexpr int TriggerMask = DynamicGroup | KinematicGroup;

// btCollisionObject user data: userIndex = kind, userPointer = entry, userIndex2 = layer,
// userIndex3 = id of the body the object belongs to (-1 for static world).
enum EntryKind : int { BodyKind = 1, ColliderKind = 2 };

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    uint32_t id = 0;
    BodyEntry* owner = nullptr;                 // the body it moves with
    std::unique_ptr<btCollisionObject> object;  // own Bullet object: static solids, triggers
    btCollisionShape* shape = nullptr;          // the collider's, at `scale`
    btTransform localFrame = btTransform::getIdentity();  // in the owner's frame (solids)
    glm::vec3 scale{1.0f};
    uint64_t stamp = 0;  // transform stamp last taken in
    int layer = 0;
    bool trigger = false;
};

struct BodyEntry {
    PhysicsBody* body = nullptr;
    uint32_t id = 0;
    int depth = 0;  // parents are written back before the bodies riding on them
    std::unique_ptr<btCompoundShape> compound;
    // Its frame is the centre of mass: the object's pose moved by `centerOfMass`.
    std::unique_ptr<btRigidBody> rigid;
    bool direct = false;  // the one collider's shape is used as it is, without the compound
    std::vector<ColliderEntry*> solids;    // by id; index = compound child index
    std::vector<ColliderEntry*> triggers;  // by id; they follow the body
    uint64_t stamp = 0;
    int layer = 0;
    bool kinematic = false;
    glm::vec3 centerOfMass{0.0f};  // in the object's space, as the body had it when last built
    // Thinnest side of the body's shape, metres: steps longer than this are swept for
    // trigger crossings, and half of it is where continuous collision begins.
    float thinnest = 0.0f;
    // Trigger overlaps are read from the contacts found at the start of each step, so a step's
    // sweep covers the motion between the last two of those moments: from `sweepFrom` (where
    // the last step began) to `sweepTo` (where it left the body; a kinematic body: where it
    // was moved to). Teleports are not motion. Centre-of-mass poses.
    btTransform sweepFrom = btTransform::getIdentity(), sweepTo = btTransform::getIdentity();
    btTransform lastStart = btTransform::getIdentity(), lastEnd = btTransform::getIdentity();

    glm::vec3 previousPosition{0.0f}, currentPosition{0.0f};
    glm::quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};

    // Added since the last step; applied right before it.
    glm::vec3 force{0.0f}, acceleration{0.0f}, torque{0.0f}, angularAcceleration{0.0f};
    glm::vec3 stepStartVelocity{0.0f};

    btTransform CenterOffset() const { return btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass)); }
    // The object's pose from the body's: the centre of mass taken back out.
    btTransform ObjectPose() const {
        return rigid->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-centerOfMass));
    }
};

struct JointEntry {
    Joint* joint = nullptr;
    uint32_t id = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;         // null: tied to the world
    bool wantsConnectedBody = false;  // a connected body was named when the joint was enabled
};

// A trigger × collider pair that overlaps. `announced`: its enter has been delivered, so an
// exit is owed.
struct TriggerPair {
    uint64_t key = 0;
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool announced = false;
};

// A hook about a pair, for delivery later in the step (or right after the hook that made it
// owed). It holds handles: a collider it names may have left the world, or be going away.
struct TriggerCall {
    enum Kind : uint8_t { Enter, Exit, Crossing, CollisionExit };
    Ref<Collider> trigger;  // for CollisionExit: the pair's lower id
    Ref<Collider> other;
    Ref<SceneObject> triggerBodyObject;  // set when it differs from the collider's object
    Ref<SceneObject> otherBodyObject;
    uint64_t key = 0;
    Kind kind = Enter;
};

struct OverlapRef {
    uint64_t key;
    ColliderEntry* trigger;
    ColliderEntry* other;
};

struct ContactRef {
    uint64_t key;
    ColliderEntry* a;  // the lower id
    ColliderEntry* b;
    const btPersistentManifold* manifold;
    int point;
    bool aIsBody0;
};

// A touching pair's event of this step, by collider ids: a hook that takes a collider out of
// the world takes its later events with it.
struct CollisionEvent {
    uint64_t key = 0;
    uint32_t first = 0;  // in contactBuffer: count points for a, then count for b
    uint32_t count = 0;
    bool enter = false;  // else a stay
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    glm::vec3 impulseOnA{0.0f};
};

struct PairFilter : btOverlapFilterCallback {
    const PhysicsLayers* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldState {
    WorldState();
    ~WorldState();

    btDefaultCollisionConfiguration configuration;
    TriangleContacts triangleContacts{configuration};  // before the dispatcher that uses it
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PhysicsLayers layers;
    PairFilter filter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    uint64_t layersRevision = 0;
    uint32_t nextId = 1;

    std::vector<std::unique_ptr<BodyEntry>> bodies;        // by (depth, id)
    // By id. A collider leaving the world leaves its entry behind, marked by a null `collider`,
    // so a course of hundreds of colliders goes in linear time; the marked entries are swept
    // out once they are half the list. Walks skip them.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<ColliderEntry*> watched;  // by id: shapes made from changing data (marked ones too)
    size_t leftColliders = 0;             // marked entries in `colliders`
    std::vector<std::unique_ptr<JointEntry>> joints;        // by id
    std::vector<TriggerPair> triggerPairs;                  // by key
    std::vector<uint64_t> touchingPairs;                    // by key
    size_t triggerCount = 0;
    // Which body each scene object with a body is: lookups only, never walked in order.
    std::unordered_map<const SceneObject*, BodyEntry*> bodyOfObject;

    // Scratch lists of the step, kept to avoid allocating every step.
    std::vector<OverlapRef> overlaps;
    std::vector<OverlapRef> crossings;
    std::vector<ContactRef> contacts;
    std::vector<uint64_t> touchingNow;
    std::vector<uint64_t> partedPairs;
    std::vector<TriggerPair> pairsNow;
    std::vector<TriggerCall> triggerCalls;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<ContactPoint> contactBuffer;
    // Exits owed by colliders that left the world during a hook: they wait until that hook's
    // event is fully delivered, so no one hears an exit before the enter it ends.
    std::vector<TriggerCall> owedExits;
    bool delivering = false;

    // ---- PhysicsRegistry.cpp
    BodyEntry* FindOwner(const SceneObject& object, const BodyEntry* leaving) const;
    void Attach(ColliderEntry& entry, BodyEntry* owner);
    void Detach(ColliderEntry& entry);
    void RebuildBodyShape(BodyEntry& body);
    void UpdateMassProperties(BodyEntry& body);
    void ApplyContinuousCollision(BodyEntry& body);
    void ApplyBodySettings(BodyEntry& body);
    void ApplyGravity(BodyEntry& body);
    void ReAdd(btCollisionObject& object);
    // PhysicsWorld::StartAfresh, due at the next step.
    bool afreshDue = false;
    void StartAfresh();
    void TryMakeJoint(JointEntry& joint);
    void BreakJointsOf(const BodyEntry& body);
    // Before a step: each breakable joint's limit as the impulse of one step of `dt`. After it:
    // the joints Bullet found overloaded leave the world for good, their components destroyed.
    void ArmJointBreaks(float dt);
    void BreakOverloadedJoints();
    btTransform LocalFrameOf(const ColliderEntry& entry, const BodyEntry* owner) const;
    // Marks the entry of a collider that left the world; sweeps the marked ones out when due.
    void Forget(ColliderEntry& entry);

    // ---- PhysicsSync.cpp
    void Sync();
    void ApplyPending(float dt);
    void WriteBack();
    // Finds the triggers each fast body passed through within the step (into `crossings`).
    void SweepTriggers();

    // ---- PhysicsEvents.cpp
    void DeliverStepEvents();
    // Forgets the pairs of a collider leaving the world; returns the exits it owes.
    std::vector<TriggerCall> DropPairsOf(const ColliderEntry& entry);
    ColliderEntry* ColliderById(uint32_t id) const;
    void Deliver(std::vector<TriggerCall> calls);
    void DeliverOwedExits();
    static const ColliderEntry* EntryOf(const Ref<Collider>& collider) {
        const Collider* c = collider.Get();
        return c ? c->entry : nullptr;
    }
};

btTransform ObjectPose(const Transform& transform);
btTransform ColliderWorldFrame(const ColliderEntry& entry);
// Collision flags every Bullet object of ours carries: contacts go through OnContactAdded
// (materials, smoothed mesh seams).
constexpr int ContactCallbackFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
// Bullet's contact-added hook: combines the two colliders' materials and smooths contacts
// with internal triangle edges. Installed by every world; the same for all of them.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                    const btCollisionObjectWrapper* wrap1, int part1, int index1);
int FilterGroupOf(const BodyEntry& body);
int FilterMaskOf(const BodyEntry& body);
int FilterGroupOf(const ColliderEntry& entry);
int FilterMaskOf(const ColliderEntry& entry);
// The collider a contact or hit on `object` belongs to (part/index: Bullet's shape ids).
ColliderEntry* Resolve(const btCollisionObject* object, int part, int index);
// Metres from `point` to the nearest point of the body's solids (0 inside).
float DistanceToBody(const BodyEntry& body, const btVector3& point);
// The scene object a call about `entry` should also reach: its body's object, when that is
// another object.
SceneObject* BodyObjectOf(const ColliderEntry& entry);

// Contact points farther apart than this are Bullet's look-ahead (kept within its margins, or
// predicted for a fast body), not a touch.
constexpr float ContactSlop = 0.02f;

constexpr uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

}  // namespace engine::physics_detail
