// One physics step of three synthetic worlds, each measured twice: through the engine
// (FixedUpdate of the drivers, PhysicsWorld step, pose write-back, trigger sweeps, trigger and
// collision hooks) and as bare Bullet built by hand doing the same physics (same shapes,
// groups, margins, smoothed mesh seams, clipped contacts, continuous collision, locks),
// interleaved round by round; each figure is a median over the rounds, the ratio that of the
// medians. The race's own world (car boxes on a generated course's meshes, with the opponents'
// queries) is bench/physics_course.cpp.
//   Balls:      12 balls rolling down 40 road chunks of 2,000 triangles, through 60 gates:
//               mostly in the air (few touch the road in a step).
//   Driving/12: 12 cars (a body box and four wheels, rotation locked) on such a road, level.
//   Driving/1:  one such car: the engine's fixed cost per step shows here.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshTree.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleContacts.h"

namespace {

using namespace engine;

constexpr int Chunks = 40;
constexpr int Gates = 60;
constexpr int QuadsAcross = 20;
constexpr int QuadsAlong = 50;  // 20 × 50 quads: 2,000 triangles a chunk
constexpr float ChunkLength = 50.0f;
constexpr float RoadWidth = 20.0f;
constexpr float CourseLength = Chunks * ChunkLength;
constexpr float BallRadius = 0.5f;
constexpr float TopSpeed = 25.0f;  // m/s
constexpr float Drive = 12.0f;     // m/s², while below top speed
constexpr float Step = Time::DefaultFixedStep;
constexpr int WarmUpSteps = 100;
constexpr float CarMass = 1000.0f;

// A car: a body box over four wheels, in the car's space (origin on the road).
const glm::vec3 BodySize(2.0f, 0.6f, 4.0f), BodyCentre(0.0f, 0.75f, 0.0f);
constexpr float WheelRadius = 0.35f;
const glm::vec3 Wheels[] = {{-0.8f, 0.35f, -1.4f}, {0.8f, 0.35f, -1.4f}, {-0.8f, 0.35f, 1.4f}, {0.8f, 0.35f, 1.4f}};

struct World {
    const char* name;
    int cars;
    bool wheeled;  // cars with wheels, else balls
    float slope;   // metres down per metre ahead; the cars drive level, so their roads are flat
};
const World Balls{"Balls", 12, false, 0.1f}, Driving12{"Driving/12", 12, true, 0.0f}, Driving1{"Driving/1", 1, true, 0.0f};

// Gentle bumps that repeat every chunk, so the chunks share one mesh as placed
// copies of one chunk template do.
float Bump(float x, float z) { return 0.05f * std::sin(0.7f * x) * std::cos(z * (2.0f * 3.14159265f / 25.0f)); }
float RoadHeight(const World& world, float x, float z) { return -world.slope * z + Bump(x, z); }

void FillChunkMesh(const World& world, engine::Mesh& mesh) {
    for (int j = 0; j <= QuadsAlong; ++j)
        for (int i = 0; i <= QuadsAcross; ++i) {
            const float x = -RoadWidth / 2 + RoadWidth * float(i) / QuadsAcross;
            const float z = ChunkLength * float(j) / QuadsAlong;
            mesh.positions.emplace_back(x, RoadHeight(world, x, z), z);
        }
    for (int j = 0; j < QuadsAlong; ++j)
        for (int i = 0; i < QuadsAcross; ++i) {
            const uint32_t a = j * (QuadsAcross + 1) + i;
            const uint32_t c = a + QuadsAcross + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    mesh.MarkChanged();
}

// Each chunk is lowered by its slope so the road runs on.
glm::vec3 ChunkOrigin(const World& world, int c) {
    return {0.0f, -world.slope * float(c) * ChunkLength, float(c) * ChunkLength};
}

glm::vec3 CarStart(const World& world, int car) {
    const float x = -5.5f + float(car);
    const float z = 10.0f + 0.5f * float(car) + (world.wheeled ? 5.0f * float(car % 2) : 0.0f);
    const float lift = world.wheeled ? 0.05f : BallRadius + 0.1f;
    return {x, RoadHeight(world, x, z) + lift, z};
}

glm::vec3 GateCentre(const World& world, int gate) {
    const float z = (float(gate) + 0.5f) * CourseLength / Gates;
    return {0.0f, RoadHeight(world, 0.0f, z) + 1.0f, z};
}
const glm::vec3 GateSize(RoadWidth, 4.0f, 2.0f);

// The same driving rule for both worlds: push ahead below top speed; back to the start
// near the end of the course or when off the road.
struct Command {
    bool push = false;
    bool restart = false;
};
Command Decide(const World& world, const glm::vec3& position, const glm::vec3& velocity) {
    Command command;
    command.push = velocity.z < TopSpeed;
    command.restart = position.z > CourseLength - 20.0f || std::abs(position.x) > RoadWidth / 2 - 1.0f ||
                      position.y < RoadHeight(world, position.x, position.z) - 5.0f;
    return command;
}
const glm::vec3 RestartVelocity(0.0f, 0.0f, 10.0f);

// ---- through the engine ------------------------------------------------------------------

class Driver : public Component {
public:
    Driver(const World& world, int car) : world(world), car(car) {}
    void Awake() override { body = Owner().GetComponent<PhysicsBody>(); }
    void FixedUpdate() override {
        const Command command = Decide(world, GetTransform().Position(), body->Velocity());
        if (command.restart) {
            GetTransform().SetPosition(CarStart(world, car));
            body->SetVelocity(RestartVelocity);
        }
        if (command.push) body->AddForce({0.0f, 0.0f, Drive}, ForceMode::Acceleration);
    }

private:
    const World& world;
    int car;
    PhysicsBody* body = nullptr;
};

// Counts the car's colliders touching something, step by step (the body's object hears the
// stays of its wheels too).
class TouchCounter : public Component {
public:
    void OnCollisionStay(const Collision&) override { ++touches; }
    int64_t touches = 0;
};

class GateCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++entered; }
    int entered = 0;
};

struct EngineWorld {
    explicit EngineWorld(const World& world) {
        FillChunkMesh(world, mesh);
        for (int c = 0; c < Chunks; ++c) {
            SceneObject& chunk = scene.CreateObject("Chunk");
            chunk.SetLayer(8);
            chunk.GetTransform().SetPosition(ChunkOrigin(world, c));
            chunk.AddComponent<MeshCollider>()->SetMesh(&mesh);
        }
        for (int g = 0; g < Gates; ++g) {
            SceneObject& gate = scene.CreateObject("Gate");
            gate.GetTransform().SetPosition(GateCentre(world, g));
            auto* box = gate.AddComponent<BoxCollider>();
            box->SetSize(GateSize);
            box->SetTrigger(true);
            gate.AddComponent<GateCounter>();
        }
        for (int c = 0; c < world.cars; ++c) {
            SceneObject& car = scene.CreateObject("Car");
            car.SetLayer(10);
            car.GetTransform().SetPosition(CarStart(world, c));
            if (world.wheeled) {
                auto* body = car.AddComponent<BoxCollider>();
                body->SetSize(BodySize);
                body->SetCenter(BodyCentre);
                for (const glm::vec3& at : Wheels) {
                    SceneObject& wheel = scene.CreateObject("Wheel", &car);
                    wheel.GetTransform().SetLocalPosition(at);
                    wheel.AddComponent<SphereCollider>()->SetRadius(WheelRadius);
                }
            } else {
                car.AddComponent<SphereCollider>()->SetRadius(BallRadius);
            }
            auto* body = car.AddComponent<PhysicsBody>();
            if (world.wheeled) {
                body->SetMass(CarMass);
                body->SetRotationLocks(AxisLocks::All());
            }
            body->SetVelocity(RestartVelocity);
            car.AddComponent<Driver>(world, c);
            counters.push_back(car.AddComponent<TouchCounter>());
        }
        scene.RunFrame(0.0f);  // starts the drivers
        for (int i = 0; i < WarmUpSteps; ++i) scene.RunPhysicsStep();
    }
    int64_t Touches() const {
        int64_t total = 0;
        for (const TouchCounter* counter : counters) total += counter->touches;
        return total;
    }
    engine::Mesh mesh;  // outlives the scene's colliders
    Scene scene;
    std::vector<TouchCounter*> counters;
};

// ---- bare Bullet -----------------------------------------------------------------------------

bool SmoothSeams(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                 const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1,
                                     BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
    return true;
}

struct BareWorld {
    // The engine's broadphase groups: static geometry meets cars only, triggers cars only.
    static constexpr int CarGroup = 1, StaticGroup = 4, TriggerGroup = 8;
    // Bullet multiplies the two frictions; √0.5 each gives the engine's default 0.5.
    static constexpr float Friction = 0.70710678f;

    explicit BareWorld(const World& setup)
        : setup(setup), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        FillChunkMesh(setup, mesh);
        world.getDispatchInfo().m_enableSatConvex = true;
        for (int shape : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
            dispatcher.registerCollisionCreateFunc(shape, TRIANGLE_SHAPE_PROXYTYPE, &contacts);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh.indices.size() / 3), reinterpret_cast<int*>(mesh.indices.data()), 3 * sizeof(uint32_t),
            static_cast<int>(mesh.positions.size()), &mesh.positions[0].x, sizeof(glm::vec3));
        road = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        road->setMargin(MeshTree::Margin);
        btGenerateInternalEdgeInfo(road.get(), &edges);
        for (int c = 0; c < Chunks; ++c) {
            const glm::vec3 at = ChunkOrigin(setup, c);
            AddStatic(*road, btVector3(at.x, at.y, at.z), false);
        }
        const glm::vec3 half = GateSize * 0.5f;
        for (int g = 0; g < Gates; ++g) {
            auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            const glm::vec3 centre = GateCentre(setup, g);
            AddStatic(*shape, btVector3(centre.x, centre.y, centre.z), true);
        }
        btCollisionShape* carShape = nullptr;
        float mass = 1.0f;
        if (setup.wheeled) {
            auto compound = std::make_unique<btCompoundShape>();
            const glm::vec3 h = BodySize * 0.5f;
            auto& box = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
            static_cast<btBoxShape&>(*box).initializePolyhedralFeatures();
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, BodyCentre.y, 0)), box.get());
            auto& wheel = shapes.emplace_back(std::make_unique<btSphereShape>(WheelRadius));
            for (const glm::vec3& at : Wheels)
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)), wheel.get());
            carShape = compound.get();
            shapes.push_back(std::move(compound));
            mass = CarMass;
        } else {
            carShape = shapes.emplace_back(std::make_unique<btSphereShape>(BallRadius)).get();
        }
        btVector3 inertia;
        carShape->calculateLocalInertia(mass, inertia);
        btVector3 low, high;
        carShape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const float halfThinnest = std::min({size.x(), size.y(), size.z()}) * 0.5f;
        for (int c = 0; c < setup.cars; ++c) {
            const glm::vec3 start = CarStart(setup, c);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, carShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y, start.z));
            info.m_friction = Friction;
            auto& car = cars.emplace_back(std::make_unique<btRigidBody>(info));
            car->setSleepingThresholds(0.1f, 0.1f);
            car->setCcdMotionThreshold(halfThinnest);
            car->setCcdSweptSphereRadius(halfThinnest * 0.9f);
            if (setup.wheeled) car->setAngularFactor(btVector3(0, 0, 0));
            car->setLinearVelocity(btVector3(RestartVelocity.x, RestartVelocity.y, RestartVelocity.z));
            world.addRigidBody(car.get(), CarGroup, CarGroup | StaticGroup | TriggerGroup);
        }
        for (int i = 0; i < WarmUpSteps; ++i) StepOnce();
    }

    void AddStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
        auto& object = statics.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setFriction(Friction);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                           : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK));
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), trigger ? TriggerGroup : StaticGroup, CarGroup);
    }

    void StepOnce() {
        gContactAddedCallback = &SmoothSeams;  // one hook for every Bullet world of the process
        for (int c = 0; c < setup.cars; ++c) {
            btRigidBody& car = *cars[c];
            const btVector3& p = car.getWorldTransform().getOrigin();
            const btVector3& v = car.getLinearVelocity();
            const Command command = Decide(setup, {p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
            if (command.restart) {
                const glm::vec3 start = CarStart(setup, c);
                car.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
                car.setLinearVelocity(btVector3(RestartVelocity.x, RestartVelocity.y, RestartVelocity.z));
                world.updateSingleAabb(&car);
            }
            if (command.push) {
                car.applyCentralForce(btVector3(0, 0, Drive / car.getInvMass()));
                car.activate(true);
            }
        }
        world.stepSimulation(Step, 0, Step);
    }

    const World& setup;
    engine::Mesh mesh;
    btDefaultCollisionConfiguration configuration;
    // The engine's box-against-triangle contacts (Bullet's clipping with each triangle's
    // face data kept): generic Bullet rebuilds that data for every triangle every step.
    engine::physics_detail::TriangleContacts contacts{configuration};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> road;
    btTriangleInfoMap edges;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> cars;

    ~BareWorld() {
        for (auto& car : cars) world.removeRigidBody(car.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }
};

using Clock = std::chrono::steady_clock;
constexpr int RoundSteps = 100;

template <class Stepper>
double Round(Stepper&& step) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < RoundSteps; ++i) step();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / RoundSteps;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both worlds side by side, a round of steps of each in turn (the machine is shared: what
// it does to one it does to the other), each figure the median over the rounds.
void SideBySide(benchmark::State& state, const World& world) {
    BareWorld bare(world);
    EngineWorld ours(world);
    const ContactAddedCallback engineHook = gContactAddedCallback;  // the engine world's, set last
    const int64_t touchesBefore = ours.Touches();
    std::vector<double> engineRounds, bareRounds;
    for (auto _ : state) {
        bareRounds.push_back(Round([&] { bare.StepOnce(); }));
        gContactAddedCallback = engineHook;
        const double engine = Round([&] { ours.scene.RunPhysicsStep(); });
        engineRounds.push_back(engine);
        state.SetIterationTime(engine * RoundSteps * 1e-6);
    }
    // Colliders touching something per car and step (a car's box and wheels count apart).
    state.counters["touching_colliders"] = double(ours.Touches() - touchesBefore) /
                                           double(state.iterations() * RoundSteps) / double(world.cars);
    const double engine = Median(engineRounds), bareMedian = Median(bareRounds);
    state.counters["engine_us"] = engine;
    state.counters["bare_us"] = bareMedian;
    state.counters["vs_bare_x"] = engine / bareMedian;
}

#define PHYSICS_BENCH(world) \
    BENCHMARK_CAPTURE(SideBySide, world, world)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30)
PHYSICS_BENCH(Balls);
PHYSICS_BENCH(Driving12);
PHYSICS_BENCH(Driving1);

}  // namespace

BENCHMARK_MAIN();
