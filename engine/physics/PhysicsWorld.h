// PhysicsWorld: the scene's physics simulation on Bullet — bodies, colliders, joints, global
// gravity, the layer collision matrix and the queries. PhysicsWorld::Of(scene) finds it or
// adds it; physics components add it themselves when they are enabled.
//
// Frame moments: in every physics step, after every FixedUpdate, PhysicsStep
//   1. takes in what gameplay changed since the last step: moved or re-scaled objects
//      (dynamic bodies teleport, kinematic bodies and static colliders move), layers, matrix;
//   2. applies forces and accelerations added since the last step;
//   3. runs exactly one Bullet step of the fixed step time;
//   4. writes the new poses of moving bodies into their transforms, and sweeps each body
//      that moved farther than its thinnest side along its path, for the triggers it crossed;
//   5. calls the hooks: OnTriggerExit, then OnTriggerEnter (a trigger crossed within the step:
//      its enter, then at once its exit), then OnCollisionExit, OnCollisionEnter and
//      OnCollisionStay, each in the order of the colliders' creation, over a snapshot (hooks
//      may destroy or disable colliders; a pair whose collider left the world meanwhile is
//      skipped).
// Who is called: every component (enabled or not, unless being destroyed) of the collider's
// scene object and, when that object is a child of the collider's body, of the body's object.
// A trigger reports each trigger × body-collider pair once on entry and once on exit, however
// fast the body is. Triggers react to bodies (dynamic or kinematic) only, never to the static
// world or to other triggers. Two colliders that begin to touch report OnCollisionEnter, then
// OnCollisionStay every step they still touch, then OnCollisionExit once they part. Every
// enter gets its exit: when either collider of a pair is disabled or destroyed (or its object
// deactivated), the exit comes at once (inside a hook: right after that hook).
//
// Layers: a collider belongs to its scene object's layer for queries; the colliders of one
// body collide as the body's object's layer. Layer changes count for queries at once and for
// contacts from the next step.
//
// Queries see colliders where the last step put them (or SyncTransforms, after moving or
// re-parenting objects by hand). Casts report the closest hit (RaycastAll: every hit); a ray
// or a swept shape that starts inside a solid does not report it. Queries reach 10 km at most.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryHit.h"

namespace engine {

class Scene;
class SceneObject;
class PhysicsBody;
class Collider;
class Joint;
namespace physics_detail {
struct WorldState;
}

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float DefaultGravity = -9.81f;  // m/s², along y

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Scene& scene);

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& metresPerSecondSquared);
    PhysicsLayers& Layers();
    const PhysicsLayers& Layers() const;

    // Bodies a query looks through, as if they were not there (the car casting the ray).
    using IgnoredBodies = std::span<const PhysicsBody* const>;

    // Closest hit along the ray within maxDistance metres; direction need not be unit.
    // Triggers count unless told otherwise.
    std::optional<QueryHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                                    IgnoredBodies ignored = {}) const;
    // Every hit along the ray, nearest first; a mesh the ray crosses twice is hit twice.
    std::vector<QueryHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                                     IgnoredBodies ignored = {}) const;
    // The same into `out` (cleared first), for callers that cast every step.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::vector<QueryHit>& out,
                    LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                    IgnoredBodies ignored = {}) const;
    // The closest hit of a ray from each of `origins`, all of one direction and length: into
    // `hits`, one per origin, each what Raycast gives that ray. The world's tree is searched
    // once for the box around them all: for rows of rays close together (RoadAhead's), it
    // costs a fraction of casting them one by one.
    void RaycastMany(std::span<const glm::vec3> origins, const glm::vec3& direction, float maxDistance,
                     std::span<std::optional<QueryHit>> hits, LayerMask mask = AllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide, IgnoredBodies ignored = {}) const;
    // Closest hit of a sphere of `radius` swept from origin along direction; distance is how
    // far its centre travels. Colliders it already touches at the start are not reported.
    std::optional<QueryHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, LayerMask mask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide,
                                       IgnoredBodies ignored = {}) const;
    // The same for a box of `size` (full side lengths) turned by `rotation`, its centre
    // starting at `centre`.
    std::optional<QueryHit> BoxCast(const glm::vec3& centre, const glm::vec3& size, const glm::quat& rotation,
                                    const glm::vec3& direction, float maxDistance, LayerMask mask = AllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide, IgnoredBodies ignored = {}) const;
    // Colliders touching or inside the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    void OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<Collider*>& out) const;

    // Where to draw `object` this frame: moving bodies (and what rides on them) are placed
    // between their last two physics poses by the time left over since the last step, so
    // motion looks smooth at any frame rate. Everything else is drawn at its transform.
    glm::mat4 RenderMatrix(const SceneObject& object) const;

    // Takes in transform, layer and scale changes now instead of at the next step (queries
    // made right after moving objects by hand see the new places).
    void SyncTransforms();

    // The next step begins a fresh simulation: every body, collider and joint goes into Bullet
    // again in the order it joined the world, with no pair, contact, broadphase tree or sleep
    // timer kept from before, so what follows depends on what is in the world and not on what
    // was there earlier. (Bullet's solver works its contacts in the order of its lists, and
    // removals reorder them: a race built anew would otherwise play differently after other
    // races than first in a run.) Taken at the start of the next step, after the end of the
    // frame has removed what was destroyed.
    void StartAfresh();

    void PhysicsStep(float fixedDeltaTime) override;

    // Processor time of the physics steps this process made while step timing was on, and the
    // part of it inside Bullet's own step (collision detection and the solver, our contact hook
    // included), for the benchmarks' split between our code and Bullet's. Off by default: the
    // processor clock is a system call, four of them a step cost more than a one-car step's
    // own work.
    struct StepTiming {
        int64_t steps = 0;
        double seconds = 0.0;
        double bulletSeconds = 0.0;
    };
    static const StepTiming& ProcessStepTiming();
    static void SetStepTiming(bool on);

private:
    friend class PhysicsBody;
    friend class Collider;
    friend class Joint;

    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void RefreshBody(PhysicsBody& body);  // mass, kinematic flag, drag, gravity switch, locks
    void RefreshBodyShape(PhysicsBody& body);  // centre of mass
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshColliderShape(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    std::unique_ptr<physics_detail::WorldState> state;
};

}  // namespace engine
