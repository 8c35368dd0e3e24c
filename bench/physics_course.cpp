// One physics step of the race's own world: car boxes as the car template makes them (1.9 ×
// 1.1 × 4.1 m, 0.55 m up, 1000 kg, rotation locked, their own gravity of 30 m/s², a
// frictionless surface) on the real collision meshes of level 1's course — every mesh
// collider the generator placed, at its place and on its layer —, each car asking every step
// what an opponent asks: the road ahead (RoadAhead::Span: 9 rays down, 20 m ahead, every third
// step) and two sphere casts ahead on the Obstacle layer. The cars follow the road ahead at
// 30 m/s and go back to their grid place when they fall or reach the course's end.
//
// Measured through the engine (FixedUpdate of the drivers, PhysicsWorld step, the hooks) and
// as bare Bullet built by hand doing the same (same shapes, groups, margins, smoothed mesh
// seams, clipped contacts, continuous collision, locks, the same queries through
// btCollisionWorld), interleaved: rounds of Steps steps of one, then of the other, each figure
// the median over the rounds and the ratio that of the two medians. Aim: at most 1.10 x with
// twelve cars, 1.25 x with one.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "GameContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshTree.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleContacts.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "race/RoadAhead.h"

namespace {

using namespace engine;

// The two worlds take turns by rounds, so a slow spell of the machine tends to touch both figures
// and not just one.
constexpr int Steps = 100;  // a round
constexpr float Step = Time::DefaultFixedStep;
constexpr float Speed = 30.0f;         // m/s
constexpr float CarGravity = 30.0f;    // m/s², the car template's
constexpr float Mass = 1000.0f;
// The centre is half the height up (1.1 / 2 = 0.55), which puts the box's bottom at the object's
// origin: a car's position is the point where it stands.
const glm::vec3 CarSize(1.9f, 1.1f, 4.1f), CarCentre(0.0f, 0.55f, 0.0f);
constexpr float LookAhead = 20.0f, SpanHalfWidth = 12.0f;
// Nine rays over 2 x 12 m leave 3 m between neighbours.
constexpr int SpanRays = 9, SpanEverySteps = 3;
constexpr float ProbeSide = 3.0f, ProbeRadius = 1.0f, ProbeLength = 40.0f;
// Cars are on layer 10, outside both masks, so a query filtered by either one passes other cars
// by.
constexpr LayerMask GroundMask = LayerBit(8), ObstacleMask = LayerBit(9);
constexpr int CarLayer = 10;

// A static mesh of the course, as placed.
struct Piece {
    const Mesh* mesh;  // the collision mesh, owned by the content
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    int layer;
};

struct Course {
    std::vector<Piece> pieces;
    std::vector<glm::vec3> grid;  // start places
    float endZ = 0.0f;            // the last chunk's start: past it a car goes back to the grid
};

// Level 1's course, built by the game's generator from the game's content.
const Course& LevelOne() {
    // Built at the first call and shared by both car counts. The scene that generated it is gone
    // when the lambda returns, so the pieces hold copies of their placement, and mesh pointers
    // that need the content to stay loaded.
    static const Course course = [] {
        Course c;
        const ContentLibrary& content = GameContent();
        const auto* settings = content.FindAsset<level::CourseSettings>("course");
        Scene scene;
        auto* generator = scene.CreateObject("Course").AddComponent<level::LevelGenerator>();
        generator->Generate(settings->sets, 1, settings->primaryChunksCount, false);
        scene.RunFrame(0.0f);
        for (const auto& chunk : generator->Chunks()) {
            const SceneObject* instance = chunk.instance.Get();
            if (!instance) continue;
            for (MeshCollider* collider : instance->GetComponentsInChildren<MeshCollider>()) {
            // Triggers and colliders without a mesh are left out here, so they are missing from
            // both worlds alike.
            if (!collider->GetMesh() || collider->IsTrigger()) continue;
            // World position, rotation and scale: the chunk hierarchy is flattened, so each piece
            // can be placed again without a parent.
            const Transform& t = collider->GetTransform();
            c.pieces.push_back({&collider->GetMesh()->CollisionMesh(), t.Position(), t.Rotation(), t.LossyScale(),
                                collider->Owner().Layer()});
            }
        }
        // Takes the furthest chunk origin along z, not the end of that chunk's road, so cars turn
        // back before they run off the last piece.
        for (const auto& chunk : generator->Chunks())
            if (const SceneObject* instance = chunk.instance.Get())
                c.endZ = std::max(c.endZ, instance->GetTransform().Position().z);
        for (const auto& place : generator->GetStartPositions())
            if (const SceneObject* object = place.Get()) c.grid.push_back(object->GetTransform().Position());
        return c;
    }();
    return course;
}

// What a car does with what it found: aim its velocity at the road's middle ahead at its
// speed, fall with its own gravity. A car that fell, or has been held back for a second (the
// course's end), or reached the last chunk, goes back to its grid place.
struct Drive {
    glm::vec3 velocity;
    bool restart;
};
// Both worlds call this, so the same findings lead to the same driving. yaw and heldSteps belong
// to the car and last from step to step. A null span, on a step without a look or with no road
// found, leaves yaw as it was and the car keeps its last aim.
Drive Decide(const glm::vec3& position, const glm::vec3& velocity, const race::RoadSpan* span,
             const glm::vec3& heading, float& yaw, int& heldSteps, float lowest, float endZ) {
    if (span) yaw = race::RoadAhead::YawTo(heading, LookAhead, *span, 2.0f);
    const float radians = glm::radians(yaw);
    // yaw is in degrees, with 0 along +z. The horizontal speed is set afresh to 30 m/s at every
    // call, while the vertical part carries over and gains one step of gravity; both worlds
    // therefore have their own gravity off for the cars.
    const glm::vec3 v{std::sin(radians) * Speed, velocity.y - CarGravity * Step, std::cos(radians) * Speed};
    // The velocity passed in is what the last step's contacts left of the one that was set. Below
    // 15 m/s on the ground plane the car counts as held back; a single faster step sets the count
    // to 0 again.
    heldSteps = glm::length(glm::vec2(velocity.x, velocity.z)) < 0.5f * Speed ? heldSteps + 1 : 0;
    // The count has to pass 50, so the restart comes at the 51st slow step in a row.
    return {v, position.y < lowest || heldSteps > 50 || position.z > endZ};
}

// The fall limit lies 20 m under the lowest piece origin. The search starts from 0, so the limit
// is at most -20 even if all pieces are placed higher. It looks at origins, not at the meshes' own
// vertices.
float Lowest(const Course& course) {
    float low = 0.0f;
    for (const Piece& piece : course.pieces) low = std::min(low, piece.position.y);
    return low - 20.0f;
}

// ---- through the engine ------------------------------------------------------------------

class CourseDriver : public Component {
public:
    CourseDriver(int car, glm::vec3 start, float lowest, float endZ)
        : car(car), start(start), lowest(lowest), endZ(endZ) {}
    // EngineWorld adds the body before this driver, so it is there to be found; FixedUpdate uses
    // the pointer without a check.
    void Awake() override { body = Owner().GetComponent<PhysicsBody>(); }
    // The engine's half of the comparison. BareWorld::StepOnce does the same work for each car in
    // the same order, so a query or a rule changed here has to change there too, or the ratio
    // compares different work.
    void FixedUpdate() override {
        const PhysicsWorld& world = PhysicsWorld::Of(GetScene());
        const glm::vec3 p = GetTransform().Position();
        const glm::vec3 v = body->Velocity();
        const glm::vec3 heading = race::RoadAhead::Heading(v, {0, 0, 1});
        race::RoadSpan span;
        // The car's number shifts its turn, which spreads the rays over the steps: of twelve cars,
        // four look at each step. Car 0 looks when the count divides by 3, car 1 one step earlier.
        const bool looked = (Time::StepCount() + car) % SpanEverySteps == 0;
        const bool seen = looked && race::RoadAhead::Span(world, p, heading, LookAhead, SpanHalfWidth, SpanRays, span);
        // The spheres start 1 m up, which is their radius, so their lowest point is level with the
        // car's origin. The side vector is the heading turned a quarter on the ground plane:
        // heading (0, 0, 1) gives (3, 0, 0).
        const glm::vec3 up = p + glm::vec3(0, 1, 0), side{heading.z * ProbeSide, 0, -heading.x * ProbeSide};
        // The hits are only counted; they do not reach Decide, so obstacles cost their query but
        // do not steer the car.
        hits += world.SphereCast(up + side, ProbeRadius, heading, ProbeLength, ObstacleMask, QueryTriggers::Ignore) ? 1 : 0;
        hits += world.SphereCast(up - side, ProbeRadius, heading, ProbeLength, ObstacleMask, QueryTriggers::Ignore) ? 1 : 0;
        const Drive drive = Decide(p, v, seen ? &span : nullptr, heading, yaw, held, lowest, endZ);
        if (drive.restart) {
            GetTransform().SetPosition(start);
            body->SetVelocity({0, 0, Speed});
            // Without this the car would leave the grid on the aim of the place it came from until
            // its next look found road.
            yaw = 0.0f;
            held = 0;
            // Leaves before the velocity below, which was worked out for the old place and would
            // replace the start velocity.
            return;
        }
        body->SetVelocity(drive.velocity);
    }
    int64_t hits = 0;

private:
    int car;
    glm::vec3 start;
    float lowest, endZ;
    float yaw = 0.0f;
    int held = 0;
    PhysicsBody* body = nullptr;
};

// Builds the course and cars as ordinary scene objects, each piece a root object with its own
// collider. The pieces' meshes are the collision meshes already picked by LevelOne.
struct EngineWorld {
    EngineWorld(const Course& course, int cars) {
        for (const Piece& piece : course.pieces) {
            SceneObject& object = scene.CreateObject("Piece");
            object.SetLayer(piece.layer);
            object.GetTransform().SetPosition(piece.position);
            object.GetTransform().SetRotation(piece.rotation);
            object.GetTransform().SetLocalScale(piece.scale);
            object.AddComponent<MeshCollider>()->SetMesh(piece.mesh);
        }
        const float lowest = Lowest(course);
        for (int c = 0; c < cars; ++c) {
            SceneObject& car = scene.CreateObject("Car");
            car.SetLayer(CarLayer);
            // With more cars than grid places the numbering wraps round and cars share a place.
            // The start is 5 cm above the place; the untimed steps before the measurement let the
            // car come down.
            const glm::vec3 start = course.grid[static_cast<size_t>(c) % course.grid.size()] + glm::vec3(0, 0.05f, 0);
            car.GetTransform().SetPosition(start);
            auto* box = car.AddComponent<BoxCollider>();
            box->SetSize(CarSize);
            box->SetCenter(CarCentre);
            auto* body = car.AddComponent<PhysicsBody>();
            body->SetMass(Mass);
            // Decide already subtracts the car's own gravity from the velocity; the world's would
            // come on top of it.
            body->SetUseGravity(false);
            body->SetRotationLocks(AxisLocks::All());
            body->SetVelocity({0, 0, Speed});
            car.AddComponent<CourseDriver>(c, start, lowest, course.endZ);
        }
        // A frame of zero length starts the components without a physics step, so their start is
        // not part of the first step.
        scene.RunFrame(0.0f);
    }
    // Runs the physics step alone, without the rest of a frame, to match what the bare world does.
    void StepOnce() { scene.RunPhysicsStep(); }
    Scene scene;
};

// ---- bare Bullet -----------------------------------------------------------------------------

bool SmoothSeams(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                 const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // Only a triangle on the second side is adjusted. Bullet's helper takes the mesh side first,
    // hence the swapped wrappers. It uses the stored edge angles to correct normals at edges
    // shared by two triangles, where a sliding box would otherwise catch on a flat seam.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1,
                                     BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
    return true;
}

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Static objects carry their layer in the user index; the queries look at it as the engine's do.
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
    LayerRay(const btVector3& from, const btVector3& to, LayerMask mask) : ClosestRayResultCallback(from, to), mask(mask) {
        // Selects Bullet's GJK cast for rays against convex shapes, in place of its default
        // sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's test of groups and masks, so the layer alone decides. Each object in the
    // world needs its layer set as user index; Bullet's default is -1, which is no layer.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (LayerBit(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()) & mask) != 0;
    }
    LayerMask mask;
};
struct LayerSweep : btCollisionWorld::ClosestConvexResultCallback {
    LayerSweep(const btVector3& from, const btVector3& to, LayerMask mask) : ClosestConvexResultCallback(from, to), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (LayerBit(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()) & mask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A fraction of 0 means the sphere overlapped the object at its start. Returning the
        // closest fraction unchanged drops that hit and lets the sweep go on to find something
        // further ahead; recording it would end the search there.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask mask;
};

struct BareWorld {
    // Bit flags. Static pieces accept only the car group and so make no pairs among themselves;
    // cars accept both groups and also collide with each other.
    static constexpr int CarGroup = 1, StaticGroup = 4;

    BareWorld(const Course& course, int cars)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), lowest(Lowest(course)),
          endZ(course.endZ) {
        // Works with the box's polyhedral features, made further down: separating axis tests and
        // face clipping need them.
        world.getDispatchInfo().m_enableSatConvex = true;
        // Box and hull pairs with a triangle get their contacts from this object instead of the
        // configuration's default algorithm. The dispatcher keeps its address, so it has to live
        // as long as the dispatcher is used.
        for (int shape : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
            dispatcher.registerCollisionCreateFunc(shape, TRIANGLE_SHAPE_PROXYTYPE, &contacts);
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        for (const Piece& piece : course.pieces) {
            btBvhTriangleMeshShape* shape = MeshShape(*piece.mesh);
            // A mesh without a single triangle has no shape and places no object.
            if (!shape) continue;
            btCollisionShape* placed = shape;
            // The scaled shape is a thin wrapper round the shared one, so pieces of different
            // scale use the same tree. Its margin is set on its own. At scale 1 the wrapper is
            // left out.
            if (piece.scale != glm::vec3(1.0f)) {
                scaled.push_back(std::make_unique<btScaledBvhTriangleMeshShape>(shape, Bt(piece.scale)));
                scaled.back()->setMargin(MeshTree::Margin);
                placed = scaled.back().get();
            }
            auto& object = statics.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(placed);
            const glm::quat& q = piece.rotation;
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(piece.position)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            // With the forced update of all bounds off, Bullet refreshes the bounds of active
            // objects only. A new object starts active, so without this each static mesh would
            // have its bounds worked out again every step.
            object->setActivationState(ISLAND_SLEEPING);
            object->setUserIndex(piece.layer);
            world.addCollisionObject(object.get(), StaticGroup, CarGroup);
        }
        const glm::vec3 h = CarSize * 0.5f;
        box = std::make_unique<btBoxShape>(Bt(h));
        // Caps the margin at half the smallest half extent: 0.55 x 0.5 = 0.275 m here, so Bullet's
        // usual 0.04 m stays.
        box->setMargin(std::min(box->getMargin(), std::min({h.x, h.y, h.z}) * 0.5f));
        box->initializePolyhedralFeatures();
        // The compound lifts the box by 0.55 m while the body's origin stays at the car's foot, so
        // positions mean the same as in the engine's world.
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), Bt(CarCentre)), box.get());
        btVector3 inertia;
        compound.calculateLocalInertia(Mass, inertia);
        const float half = std::min({CarSize.x, CarSize.y, CarSize.z}) * 0.5f;
        for (int c = 0; c < cars; ++c) {
            Car car;
            car.start = course.grid[static_cast<size_t>(c) % course.grid.size()] + glm::vec3(0, 0.05f, 0);
            btRigidBody::btRigidBodyConstructionInfo info(Mass, nullptr, &compound, inertia);
            info.m_startWorldTransform.setOrigin(Bt(car.start));
            info.m_friction = 0.0f;
            info.m_restitution = 0.0f;
            car.body = std::make_unique<btRigidBody>(info);
            car.body->setSleepingThresholds(0.1f, 0.1f);
            // Motion of more than 0.55 m in one step, which 30 m/s covers in about 0.018 s, is
            // swept with a sphere of 0.495 m radius, so a fast car does not pass through a thin
            // mesh.
            car.body->setCcdMotionThreshold(half);
            car.body->setCcdSweptSphereRadius(half * 0.9f);
            car.body->setAngularFactor(btVector3(0, 0, 0));
            car.body->setCollisionFlags(car.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            car.body->setLinearVelocity(btVector3(0, 0, Speed));
            car.body->setUserIndex(CarLayer);
            world.addRigidBody(car.body.get(), CarGroup, CarGroup | StaticGroup);
            // The parameter hides the member, hence this->. The body is on the heap, so the
            // pointer the world holds stays valid when the vector grows and moves its cars.
            this->cars.push_back(std::move(car));
        }
    }
    // The cars, statics and shapes are declared after the world and so are destroyed before it.
    // They have to be taken out first, or the world's own destructor would reach objects that are
    // gone.
    ~BareWorld() {
        for (Car& car : cars) world.removeRigidBody(car.body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }

    // One tree for each distinct mesh, found by its address, however many pieces use it. With
    // fewer than three indices the map keeps an empty entry and the result is null.
    btBvhTriangleMeshShape* MeshShape(const Mesh& mesh) {
        auto& shape = meshes[&mesh];
        if (shape.shape || mesh.indices.size() < 3) return shape.shape.get();
        // Bullet reads the mesh's own arrays and makes no copy; the casts only satisfy its
        // signature. The mesh must neither change nor go away while this world lives.
        shape.array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh.indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(mesh.indices.data())),
            3 * sizeof(uint32_t), static_cast<int>(mesh.positions.size()), const_cast<float*>(&mesh.positions[0].x),
            sizeof(glm::vec3));
        shape.shape = std::make_unique<btBvhTriangleMeshShape>(shape.array.get(), true);
        shape.shape->setMargin(MeshTree::Margin);
        shape.edges = std::make_unique<btTriangleInfoMap>();
        // Finds the angles between neighbouring triangles and attaches the map to the shape, where
        // SmoothSeams's helper looks for it. The shape does not own the map, so the entry keeps
        // it.
        btGenerateInternalEdgeInfo(shape.shape.get(), shape.edges.get());
        return shape.shape.get();
    }

    // RoadAhead::Span's rays through btCollisionWorld.
    bool Span(const glm::vec3& position, const glm::vec3& heading, race::RoadSpan& span) const {
        const glm::vec3 side{heading.z, 0.0f, -heading.x};
        const float step = 2.0f * SpanHalfWidth / static_cast<float>(SpanRays - 1);
        bool hit[SpanRays];
        for (int i = 0; i < SpanRays; ++i) {
            const float offset = -SpanHalfWidth + step * static_cast<float>(i);
            // Each ray starts 12 m above the car's height and ends 33 m below it.
            const glm::vec3 from = position + heading * LookAhead + side * offset + glm::vec3(0.0f, 12.0f, 0.0f);
            const btVector3 a = Bt(from), b = Bt(from + glm::vec3(0.0f, -45.0f, 0.0f));
            LayerRay ray(a, b, GroundMask);
            world.rayTest(a, b, ray);
            const float y = ray.m_hitPointWorld.y();
            // Ground 6 m or more above the car, such as a deck overhead, or 30 m or more below it
            // counts as no road.
            hit[i] = ray.hasHit() && y < position.y + 6.0f && y > position.y - 30.0f;
        }
        const int centre = SpanRays / 2;
        int best = -1;
        // Picks the hit nearest the middle ray, number 4, and the lower index on a tie. The span
        // then grows from it both ways to the first miss. With hits at 1, 2, 3, 6 and 7 it starts
        // at 3 and covers 1 to 3: left is -9 m, right -3 m; the road at 6 and 7 is not joined.
        for (int i = 0; i < SpanRays; ++i)
            if (hit[i] && (best < 0 || std::abs(i - centre) < std::abs(best - centre))) best = i;
        if (best < 0) return false;
        int lo = best, hi = best;
        while (lo > 0 && hit[lo - 1]) --lo;
        while (hi < SpanRays - 1 && hit[hi + 1]) ++hi;
        span.left = -SpanHalfWidth + step * static_cast<float>(lo);
        span.right = -SpanHalfWidth + step * static_cast<float>(hi);
        return true;
    }
    // The counterpart of the engine's SphereCast: the sphere's centre travels 40 m along the
    // direction, and only the Obstacle layer can stop it.
    bool Probe(const glm::vec3& from, const glm::vec3& direction) const {
        const btSphereShape sphere(ProbeRadius);
        const btTransform start(btQuaternion::getIdentity(), Bt(from));
        const btTransform end(btQuaternion::getIdentity(), Bt(from + direction * ProbeLength));
        LayerSweep sweep(start.getOrigin(), end.getOrigin(), ObstacleMask);
        world.convexSweepTest(&sphere, start, end, sweep);
        return sweep.hasHit();
    }

    void StepOnce() {
        gContactAddedCallback = &SmoothSeams;  // one hook for every Bullet world of the process
        ++steps;
        for (size_t c = 0; c < cars.size(); ++c) {
            Car& car = cars[c];
            btRigidBody& body = *car.body;
            // The compound's frame is the object's: no centre of mass moved.
            const glm::vec3 p = Glm(body.getWorldTransform().getOrigin());
            const glm::vec3 v = Glm(body.getLinearVelocity());
            const glm::vec3 heading = race::RoadAhead::Heading(v, {0, 0, 1});
            race::RoadSpan span;
            // The same turn rule as the driver's, with this world's own step count. Span runs only
            // on the car's turn, since the left side is tested first.
            const bool seen = (steps + static_cast<int64_t>(c)) % SpanEverySteps == 0 && Span(p, heading, span);
            const glm::vec3 up = p + glm::vec3(0, 1, 0), side{heading.z * ProbeSide, 0, -heading.x * ProbeSide};
            hits += Probe(up + side, heading) ? 1 : 0;
            hits += Probe(up - side, heading) ? 1 : 0;
            const Drive drive = Decide(p, v, seen ? &span : nullptr, heading, car.yaw, car.held, lowest, endZ);
            if (drive.restart) {
                body.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), Bt(car.start)));
                body.setLinearVelocity(btVector3(0, 0, Speed));
                car.yaw = 0.0f;
                car.held = 0;
                // The body was moved by hand, so its bounds in the broadphase are brought to the
                // new place at once.
                world.updateSingleAabb(&body);
            } else {
                body.setLinearVelocity(Bt(drive.velocity));
            }
            // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping car would
            // stay where it is.
            body.activate(true);
        }
        // With 0 as the most substeps Bullet advances by exactly the time given, in one step, and
        // does not collect or interpolate time.
        world.stepSimulation(Step, 0, Step);
        // This walk over the contacts is part of the bare world's timed step. It takes in contacts
        // between cars as well as those with the road.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            for (int i = 0; i < manifold.getNumContacts(); ++i) touches += manifold.getContactPoint(i).getDistance() < 0.02f;
        }
    }

    // The shape reads the array, so the array is declared first and destroyed last.
    struct MeshShapes {
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        std::unique_ptr<btTriangleInfoMap> edges;
    };
    struct Car {
        std::unique_ptr<btRigidBody> body;
        glm::vec3 start{0.0f};
        float yaw = 0.0f;
        int held = 0;
    };
    // The order of these members matters: the dispatcher takes the configuration, and the world
    // takes the dispatcher, broadphase and solver, so each is built before what uses it and
    // destroyed after it.
    btDefaultCollisionConfiguration configuration;
    // The engine's box-against-triangle contacts (Bullet's clipping with each triangle's
    // face data kept): generic Bullet rebuilds that data for every triangle every step.
    engine::physics_detail::TriangleContacts contacts{configuration};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::map<const Mesh*, MeshShapes> meshes;
    std::vector<std::unique_ptr<btScaledBvhTriangleMeshShape>> scaled;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::unique_ptr<btBoxShape> box;
    btCompoundShape compound;
    std::vector<Car> cars;
    float lowest, endZ;
    int64_t steps = 0;
    int64_t hits = 0;
    int64_t touches = 0;  // contact points closer than the engine's touch
};

using Clock = std::chrono::steady_clock;

// Gives the mean time of one step in microseconds. The clock is read twice a round, so its own
// cost is spread over 100 steps.
template <class World>
double Round(World& world) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < Steps; ++i) world.StepOnce();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / Steps;
}

// Takes a copy, so the caller's order is kept. For an even count it gives the upper of the two
// middle values: index 20 of 40. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void CourseStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const Course& course = LevelOne();
    // An empty grid would also make the choice of start places divide by zero.
    if (course.pieces.empty() || course.grid.empty()) {
        state.SkipWithError("level 1's course did not build");
        return;
    }
    // The bare world is built and settled before the engine's exists. Its steps set the
    // process-wide contact hook, so the hook read after the engine world is made is the engine's
    // and not SmoothSeams.
    BareWorld bare(course, cars);
    for (int i = 0; i < 50; ++i) bare.StepOnce();  // the cars settle on the grid
    EngineWorld ours(course, cars);
    const ContactAddedCallback engineHook = gContactAddedCallback;  // the engine world's, set last
    for (int i = 0; i < 50; ++i) ours.StepOnce();
    std::vector<double> engineRounds, bareRounds;
    // Taken after the settling steps, so the contact figure covers the measured rounds alone.
    const int64_t touchesBefore = bare.touches, stepsBefore = bare.steps;
    for (auto _ : state) {
        bareRounds.push_back(Round(bare));
        // The bare round has left SmoothSeams in place; without this the engine's round would run
        // with the other world's hook.
        gContactAddedCallback = engineHook;
        const double engine = Round(ours);
        engineRounds.push_back(engine);
        // Only the engine's round is reported as the iteration's time, in seconds for 100 steps:
        // 50 µs a step would give 0.005 s. The bare figure appears in the counters alone.
        state.SetIterationTime(engine * Steps * 1e-6);
    }
    const double engine = Median(engineRounds), bareMedian = Median(bareRounds);
    state.counters["engine_us"] = engine;
    state.counters["bare_us"] = bareMedian;
    state.counters["vs_bare_x"] = engine / bareMedian;
    state.counters["meshes"] = static_cast<double>(course.pieces.size());
    // Contact points on the road per car and step: a box resting on triangles has several.
    state.counters["touching_points"] =
        static_cast<double>(bare.touches - touchesBefore) / static_cast<double>((bare.steps - stepsBefore) * cars);
}
// Forty iterations are forty rounds, or 4,000 measured steps, for each world. Manual time is
// needed because an iteration runs both worlds.
BENCHMARK(CourseStep)->ArgName("cars")->Arg(12)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
