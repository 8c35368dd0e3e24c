// One physics step of a race-sized world: 12 cars (balls) driving down 40 road chunks of
// 2,000 triangles each, through 60 trigger gates. Measured twice on the same world: through
// the engine (FixedUpdate of the drivers, PhysicsWorld step, pose write-back, trigger and
// collision hooks) and as bare Bullet built by hand with the same settings. The engine run
// reports the bare time it is compared with and the ratio (target: at most 1.25 x).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int Cars = 12;
constexpr int Chunks = 40;
constexpr int Gates = 60;
constexpr int QuadsAcross = 20;
constexpr int QuadsAlong = 50;  // 20 × 50 quads: 2,000 triangles a chunk
constexpr float ChunkLength = 50.0f;
constexpr float RoadWidth = 20.0f;
constexpr float CourseLength = Chunks * ChunkLength;
constexpr float CarRadius = 0.5f;
constexpr float TopSpeed = 25.0f;   // m/s
constexpr float Drive = 12.0f;      // m/s², while below top speed
constexpr float Step = Time::DefaultFixedStep;
constexpr int WarmUpSteps = 100;

// Downhill with gentle bumps, continuous across chunks.
float RoadHeight(float x, float z) { return -0.1f * z + 0.15f * std::sin(0.7f * x) * std::cos(0.5f * z); }

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
};

// Chunk `index` in its own space; it is placed at z = index × ChunkLength.
Mesh ChunkMesh(int index) {
    Mesh mesh;
    const float z0 = float(index) * ChunkLength;
    for (int j = 0; j <= QuadsAlong; ++j)
        for (int i = 0; i <= QuadsAcross; ++i) {
            const float x = -RoadWidth / 2 + RoadWidth * float(i) / QuadsAcross;
            const float z = ChunkLength * float(j) / QuadsAlong;
            mesh.vertices.emplace_back(x, RoadHeight(x, z0 + z), z);
        }
    for (int j = 0; j < QuadsAlong; ++j)
        for (int i = 0; i < QuadsAcross; ++i) {
            const int a = j * (QuadsAcross + 1) + i;
            const int c = a + QuadsAcross + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    return mesh;
}

glm::vec3 CarStart(int car) {
    const float x = -5.5f + float(car);
    const float z = 10.0f + 0.5f * float(car);
    return {x, RoadHeight(x, z) + CarRadius + 0.1f, z};
}

glm::vec3 GateCentre(int gate) {
    const float z = (float(gate) + 0.5f) * CourseLength / Gates;
    return {0.0f, RoadHeight(0.0f, z) + 1.0f, z};
}
const glm::vec3 GateSize(RoadWidth, 4.0f, 2.0f);

// The same driving rule for both worlds: push ahead below top speed; back to the start
// near the end of the course or when off the road.
struct Command {
    bool push = false;
    bool restart = false;
};
Command Decide(const glm::vec3& position, const glm::vec3& velocity) {
    Command command;
    command.push = velocity.z < TopSpeed;
    command.restart = position.z > CourseLength - 20.0f || std::abs(position.x) > RoadWidth / 2 - 1.0f ||
                      position.y < RoadHeight(position.x, position.z) - 5.0f;
    return command;
}
const glm::vec3 RestartVelocity(0.0f, 0.0f, 10.0f);

// ---- through the engine ------------------------------------------------------------------

class Driver : public Component {
public:
    explicit Driver(int car) : car(car) {}
    void Awake() override { body = Owner().GetComponent<PhysicsBody>(); }
    void FixedUpdate() override {
        const Command command = Decide(GetTransform().Position(), body->Velocity());
        if (command.restart) {
            GetTransform().SetPosition(CarStart(car));
            body->SetVelocity(RestartVelocity);
        }
        if (command.push) body->AddForce({0.0f, 0.0f, Drive}, ForceMode::Acceleration);
    }

private:
    int car;
    PhysicsBody* body = nullptr;
};

class GateCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++entered; }
    int entered = 0;
};

struct EngineRace {
    EngineRace() {
        for (int c = 0; c < Chunks; ++c) {
            SceneObject& chunk = scene.CreateObject("Chunk");
            chunk.SetLayer(8);
            chunk.GetTransform().SetPosition({0.0f, 0.0f, float(c) * ChunkLength});
            Mesh mesh = ChunkMesh(c);
            auto& asset = *meshes.emplace_back(std::make_unique<engine::Mesh>());
            asset.positions = std::move(mesh.vertices);
            asset.indices.assign(mesh.indices.begin(), mesh.indices.end());
            asset.MarkChanged();
            chunk.AddComponent<MeshCollider>()->SetMesh(&asset);
        }
        for (int g = 0; g < Gates; ++g) {
            SceneObject& gate = scene.CreateObject("Gate");
            gate.GetTransform().SetPosition(GateCentre(g));
            auto* box = gate.AddComponent<BoxCollider>();
            box->SetSize(GateSize);
            box->SetTrigger(true);
            gate.AddComponent<GateCounter>();
        }
        for (int c = 0; c < Cars; ++c) {
            SceneObject& car = scene.CreateObject("Car");
            car.SetLayer(10);
            car.GetTransform().SetPosition(CarStart(c));
            car.AddComponent<SphereCollider>()->SetRadius(CarRadius);
            car.AddComponent<PhysicsBody>()->SetVelocity(RestartVelocity);
            car.AddComponent<Driver>(c);
        }
        scene.RunFrame(0.0f);  // starts the drivers
        for (int i = 0; i < WarmUpSteps; ++i) scene.RunPhysicsStep();
    }
    std::vector<std::unique_ptr<engine::Mesh>> meshes;  // outlive the scene's colliders
    Scene scene;
};

// ---- bare Bullet -----------------------------------------------------------------------------

struct BareRace {
    // The engine's broadphase groups: static geometry meets cars only, triggers cars only.
    static constexpr int CarGroup = 1, StaticGroup = 4, TriggerGroup = 8;

    BareRace() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (int c = 0; c < Chunks; ++c) {
            auto& mesh = meshes.emplace_back(std::make_unique<Mesh>(ChunkMesh(c)));
            auto& array = arrays.emplace_back(std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * sizeof(int32_t),
                static_cast<int>(mesh->vertices.size()), &mesh->vertices[0].x, sizeof(glm::vec3)));
            auto& shape = shapes.emplace_back(std::make_unique<btBvhTriangleMeshShape>(array.get(), true));
            AddStatic(*shape, btVector3(0, 0, float(c) * ChunkLength), false);
        }
        const glm::vec3 half = GateSize * 0.5f;
        for (int g = 0; g < Gates; ++g) {
            auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            const glm::vec3 centre = GateCentre(g);
            AddStatic(*shape, btVector3(centre.x, centre.y, centre.z), true);
        }
        auto& ball = shapes.emplace_back(std::make_unique<btSphereShape>(CarRadius));
        btVector3 inertia;
        ball->calculateLocalInertia(1.0f, inertia);
        for (int c = 0; c < Cars; ++c) {
            const glm::vec3 start = CarStart(c);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, ball.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y, start.z));
            auto& car = cars.emplace_back(std::make_unique<btRigidBody>(info));
            car->setSleepingThresholds(0.1f, 0.1f);
            car->setLinearVelocity(btVector3(RestartVelocity.x, RestartVelocity.y, RestartVelocity.z));
            world.addRigidBody(car.get(), CarGroup, CarGroup | StaticGroup | TriggerGroup);
        }
        for (int i = 0; i < WarmUpSteps; ++i) StepOnce();
    }

    void AddStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
        auto& object = statics.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), trigger ? TriggerGroup : StaticGroup, CarGroup);
    }

    void StepOnce() {
        for (int c = 0; c < Cars; ++c) {
            btRigidBody& car = *cars[c];
            const btVector3& p = car.getWorldTransform().getOrigin();
            const btVector3& v = car.getLinearVelocity();
            const Command command = Decide({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
            if (command.restart) {
                const glm::vec3 start = CarStart(c);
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

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> cars;

    ~BareRace() {
        for (auto& car : cars) world.removeRigidBody(car.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }
};

using Clock = std::chrono::steady_clock;
double bareMicroseconds = 0.0;  // per step, from the latest bare run

double MicrosecondsPerStep(Clock::duration elapsed, benchmark::IterationCount steps) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / double(steps);
}

void BM_BareBulletStep(benchmark::State& state) {
    BareRace race;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) race.StepOnce();
    bareMicroseconds = MicrosecondsPerStep(Clock::now() - start, state.iterations());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

void BM_EnginePhysicsStep(benchmark::State& state) {
    EngineRace race;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) race.scene.RunPhysicsStep();
    const double ours = MicrosecondsPerStep(Clock::now() - start, state.iterations());
    if (bareMicroseconds > 0.0) {
        state.counters["bare_us"] = bareMicroseconds;
        state.counters["vs_bare_x"] = ours / bareMicroseconds;
    }
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
