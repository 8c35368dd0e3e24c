// Small builders and a recording component for the physics tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

constexpr float Step = Time::DefaultFixedStep;

// One frame of exactly one physics step, then the frame's deferred destruction.
inline void RunSteps(Scene& scene, int steps) {
    for (int i = 0; i < steps; ++i) scene.RunFrame(Step);
}

inline SceneObject& MakeBox(Scene& scene, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            bool trigger = false) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
}

inline SceneObject& MakeBall(Scene& scene, const std::string& name, const glm::vec3& position, float radius = 0.5f,
                             float mass = 1.0f) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<SphereCollider>()->SetRadius(radius);
    object.AddComponent<PhysicsBody>()->SetMass(mass);
    return object;
}

// A straight ramp rising along +z at `degrees`, from z = 0 to `length`, `width` wide, built
// of a grid of quads like the road meshes are.
inline SceneObject& MakeRamp(Scene& scene, float degrees, float length = 20.0f, float width = 10.0f) {
    SceneObject& object = scene.CreateObject("Ramp");
    const float rise = std::tan(glm::radians(degrees));
    constexpr int across = 10;
    constexpr int along = 20;
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -width / 2 + width * float(i) / across;
            const float z = length * float(j) / along;
            vertices.emplace_back(x, z * rise, z);
        }
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            const int a = j * (across + 1) + i;
            const int b = a + 1;
            const int c = a + across + 1;
            const int d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    object.AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    return object;
}

struct SeenCollision {
    std::string other;
    glm::vec3 normal{0.0f};          // of the first contact
    glm::vec3 point{0.0f};
    glm::vec3 ownVelocity{0.0f};     // this side's body velocity during the call
    glm::vec3 relativeVelocity{0.0f};
    bool otherHasBody = false;
    size_t contactCount = 0;
};

// Writes every physics hook it hears as "enter <name>" / "exit <name>" (the other collider's
// object) and keeps the collisions.
class PhysicsRecorder : public Component {
public:
    explicit PhysicsRecorder(std::vector<std::string>& journal) : journal(journal) {}

    void OnTriggerEnter(Collider& other) override {
        journal.push_back("enter " + other.Owner().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { journal.push_back("exit " + other.Owner().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        SeenCollision seen;
        seen.other = collision.object->Name();
        if (!collision.contacts.empty()) {
            seen.normal = collision.contacts[0].normal;
            seen.point = collision.contacts[0].point;
        }
        if (auto* body = Owner().GetComponentInParent<PhysicsBody>()) seen.ownVelocity = body->Velocity();
        seen.relativeVelocity = collision.relativeVelocity;
        seen.otherHasBody = collision.body != nullptr;
        seen.contactCount = collision.contacts.size();
        collisions.push_back(seen);
        journal.push_back("collide " + seen.other);
        if (onCollision) onCollision(collision);
    }

    std::vector<std::string>& journal;
    std::vector<SeenCollision> collisions;
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onCollision;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::testing
