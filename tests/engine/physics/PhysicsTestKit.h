// Small builders and a recording component for the physics tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Mesh.h"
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

// Keeps a mesh made in a test alive as long as the object its collider is on.
class MeshKeeper : public Component {
public:
    Mesh mesh;
};

inline MeshCollider& AddMesh(SceneObject& object, std::vector<glm::vec3> positions, std::vector<uint32_t> indices) {
    Mesh& mesh = object.AddComponent<MeshKeeper>()->mesh;
    mesh.positions = std::move(positions);
    mesh.indices = std::move(indices);
    mesh.MarkChanged();
    auto* collider = object.AddComponent<MeshCollider>();
    collider->SetMesh(&mesh);
    return *collider;
}

// A flat grid of `cell` m squares (two triangles each) at y = 0, `width` × `length` metres,
// centred on x and starting at z = 0; `flipped` winds its triangles the other way.
inline SceneObject& MakeFloor(Scene& scene, float cell, float width, float length, bool flipped = false) {
    SceneObject& object = scene.CreateObject("Floor");
    const int across = std::max(1, int(std::round(width / cell)));
    const int along = std::max(1, int(std::round(length / cell)));
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) positions.emplace_back(-width / 2 + cell * float(i), 0.0f, cell * float(j));
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            const uint32_t a = j * (across + 1) + i, b = a + 1, c = a + across + 1, d = c + 1;
            if (flipped) indices.insert(indices.end(), {a, b, c, b, d, c});
            else indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    AddMesh(object, std::move(positions), std::move(indices));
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
    std::vector<uint32_t> indices;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -width / 2 + width * float(i) / across;
            const float z = length * float(j) / along;
            vertices.emplace_back(x, z * rise, z);
        }
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            const uint32_t a = j * (across + 1) + i;
            const uint32_t b = a + 1;
            const uint32_t c = a + across + 1;
            const uint32_t d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    AddMesh(object, std::move(vertices), std::move(indices));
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
    void OnCollisionStay(const Collision& collision) override {
        ++stays;
        stayContacts = collision.contacts.size();
    }
    void OnCollisionExit(const Collision& collision) override {
        journal.push_back("part " + collision.object->Name());
        EXPECT_TRUE(collision.contacts.empty());
    }

    std::vector<std::string>& journal;
    std::vector<SeenCollision> collisions;
    int stays = 0;
    size_t stayContacts = 0;  // of the latest stay
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onCollision;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::testing
