/*
 * Builds a walled pile of boxes and balls from one seeded generator, steps it frame by frame, then
 * either sums up the final state in a line of text or times the steps. Each call builds a scene of
 * its own. The same generator serves the construction and the later pushes, so the order of draws
 * is part of the result: adding, dropping or moving one changes what the later ones yield, and
 * with them the hash.
 */
#include "app/tools/PhysicsFingerprint.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace app {
namespace {

constexpr int32_t Seed = 20261223;
constexpr int Bodies = 48;
constexpr int PushEvery = 25;  // steps between pushes

// The floor, four walls to keep the pile together, and the bodies above it in random poses.
struct FingerprintScene {
    engine::Scene scene;
    engine::Random random{Seed};
    // Not owned: the components live in the scene. They stand in creation order, which is the
    // order they are hashed in, and the front one is Body0.
    std::vector<engine::PhysicsBody*> bodies;

    FingerprintScene() {
        // The floor's top lies at y = 0 (centre -0.5, height 1). The walls stand on it up to y =
        // 4, with inner faces 12 from the middle, flush with the floor's edges.
        AddStatic({0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f});
        AddStatic({-12.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 24.0f});
        AddStatic({12.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 24.0f});
        AddStatic({0.0f, 2.0f, -12.5f}, {24.0f, 4.0f, 1.0f});
        AddStatic({0.0f, 2.0f, 12.5f}, {24.0f, 4.0f, 1.0f});
        for (int i = 0; i < Bodies; ++i) {
            engine::SceneObject& object = scene.CreateObject("Body" + std::to_string(i));
            // The braces matter: a braced list makes its draws from left to right, while the
            // arguments of an ordinary call may be evaluated in whatever order the compiler picks,
            // which would hand x, y and z different numbers on different builds.
            object.GetTransform().SetPosition({random.Range(-8.0f, 8.0f), random.Range(2.0f, 14.0f), random.Range(-8.0f, 8.0f)});
            object.GetTransform().SetEulerAngles({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
            if (random.Range(0, 2) == 0) {
                auto* box = object.AddComponent<engine::BoxCollider>();
                box->SetSize({random.Range(0.4f, 1.6f), random.Range(0.4f, 1.6f), random.Range(0.4f, 1.6f)});
            } else {
                object.AddComponent<engine::SphereCollider>()->SetRadius(random.Range(0.25f, 0.8f));
            }
            auto* body = object.AddComponent<engine::PhysicsBody>();
            body->SetMass(random.Range(0.5f, 5.0f));
            body->SetDrag(random.Range(0.0f, 0.5f));
            body->SetAngularDrag(random.Range(0.05f, 0.5f));
            body->SetAngularVelocity(random.InsideUnitSphere() * 4.0f);
            bodies.push_back(body);
        }
    }

    void AddStatic(const glm::vec3& position, const glm::vec3& size) {
        engine::SceneObject& object = scene.CreateObject("Static");
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // One frame of exactly one step; every PushEvery steps a random body gets a random shove.
    void Step(int index) {
        // Step 0 counts too, so 500 steps give 20 pushes, at 0, 25 and so on up to 475.
        if (index % PushEvery == 0) {
            // Relies on the integer Range leaving out its upper end, so that the index stays
            // within 0 to 47.
            engine::PhysicsBody* body = bodies[static_cast<size_t>(random.Range(0, Bodies))];
            const glm::vec3 push = random.InsideUnitSphere() * 12.0f + glm::vec3(0.0f, 6.0f, 0.0f);
            body->AddForce(push, engine::ForceMode::Impulse);
            body->AddTorque(random.InsideUnitSphere() * 3.0f, engine::ForceMode::Impulse);
        }
        scene.RunFrame(engine::Time::DefaultFixedStep);
    }
};

// FNV-1a over the exact bits of every float.
struct Hash {
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        uint32_t bits = 0;
        // Copies the bits rather than converting the value, so a difference in the last bit
        // changes the hash, and 0.0 and -0.0 count as different.
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Takes the bytes by shifting, lowest first, so the byte order of the machine does not
            // matter.
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

}  // namespace

std::string PhysicsFingerprint(int steps) {
    FingerprintScene world;
    for (int i = 0; i < steps; ++i) world.Step(i);
    Hash hash;
    for (engine::PhysicsBody* body : world.bodies) {
        const engine::Transform& transform = body->Owner().GetTransform();
        hash.Add(transform.Position());
        const glm::quat rotation = transform.Rotation();
        hash.Add(glm::vec3(rotation.x, rotation.y, rotation.z));
        hash.Add(rotation.w);
        hash.Add(body->Velocity());
        hash.Add(body->AngularVelocity());
    }
    hash.Add(world.random.Value());  // the generator's state after every draw
    const glm::vec3 first = world.bodies.front()->Owner().GetTransform().Position();
    char line[200];
    // The cast makes the argument fit %llx whatever type uint64_t stands for on the platform.
    std::snprintf(line, sizeof line, "physics fingerprint: %d steps, %d bodies, %016llx, first body at (%.6f, %.6f, %.6f)",
                  steps, Bodies, static_cast<unsigned long long>(hash.value), static_cast<double>(first.x),
                  static_cast<double>(first.y), static_cast<double>(first.z));
    return line;
}

// The clock starts once the scene is built, so construction is not counted. The step count must be
// above zero, as the total is divided by it.
double PhysicsStepMicroseconds(int steps) {
    FingerprintScene world;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / steps;
}

// Sorts the figures and takes the middle one, so a single slow run does not shift the result as it
// would a mean. With an even count it is the upper of the two middle figures: of 4 runs, the third
// smallest. At least one run is needed.
double MedianPhysicsStepMicroseconds(int runs) {
    std::vector<double> figures;
    for (int i = 0; i < runs; ++i) figures.push_back(PhysicsStepMicroseconds());
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

}  // namespace app
