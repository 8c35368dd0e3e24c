// Test kit for the car: a car built in C++ the way the car template builds it (a locked,
// gravity-free body with a box collider, a visual model with an anchor and wings), a ground
// box on the Ground layer, a recording player driver and a scene fixture that runs frames of
// exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/CarMath.h"
#include "race/PlayerDriver.h"
#include "toolkit/Modules.h"

namespace race::test {

constexpr float Step = engine::Time::DefaultFixedStep;
constexpr int GroundLayer = 8;
constexpr int CarLayer = 10;

// Counts the knock-outs the car hands it.
class RecordingDriver : public PlayerDriver {
public:
    void Kill() override { ++kills; }
    int kills = 0;
};

// The angle between two directions, degrees, exact near 0 (unlike acos).
inline float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat& q) { return std::isfinite(q.w) && Finite(glm::vec3(q.x, q.y, q.z)); }

// Yaw of the horizontal part of v, degrees (+z is 0, +x is 90).
inline float Yaw(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

class CarTest : public ::testing::Test {
protected:
    CarTest() {
        // As the car template: slippery everywhere, no bounce.
        carMaterial.SetFriction(0.0f);
        carMaterial.SetFrictionCombine(engine::MaterialCombine::Minimum);
        carMaterial.SetRestitution(0.0f);
        carMaterial.SetRestitutionCombine(engine::MaterialCombine::Minimum);
        toolkit::Modules::ResetForTests();
        CarController::HoldAll(false);
    }
    ~CarTest() override {
        CarController::HoldAll(false);
        toolkit::Modules::ResetForTests();
    }

    // A flat ground box, top at y = 0, from z = -50 to `length`. (Kept under 400 m: longer
    // boxes make the physics world's rays miss now and then.)
    engine::SceneObject& MakeGround(float length = 150.0f, float width = 100.0f) {
        engine::SceneObject& ground = scene.CreateObject("Ground");
        ground.SetLayer(GroundLayer);
        ground.GetTransform().SetPosition({0.0f, -1.0f, (length - 50.0f) / 2.0f});
        ground.AddComponent<engine::BoxCollider>()->SetSize({width, 2.0f, length + 50.0f});
        return ground;
    }

    engine::SceneObject& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                 int layer = 0, bool trigger = false) {
        engine::SceneObject& box = scene.CreateObject(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(position);
        auto* collider = box.AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        collider->SetTrigger(trigger);
        return box;
    }

    // A car with plain tuning: nothing pushes or brakes it unless a test says so.
    CarController& MakeCar(const glm::vec3& position = {0.0f, 0.0f, 0.0f}, bool player = false) {
        engine::SceneObject& root = scene.CreateObject("Car");
        root.SetLayer(CarLayer);
        engine::SceneObject& visuals = scene.CreateObject("Visuals", &root);
        engine::SceneObject& anchor = scene.CreateObject("Anchor", &visuals);
        engine::SceneObject& wings = scene.CreateObject("Wings", &visuals);
        wings.GetTransform().SetLocalScale(glm::vec3(0.0f));
        wings.SetActive(false);
        auto* collider = root.AddComponent<engine::BoxCollider>();
        collider->SetSize({1.8f, 1.0f, 3.6f});
        collider->SetCenter({0.0f, 0.5f, 0.0f});
        collider->SetMaterial(&carMaterial);
        auto* body = root.AddComponent<engine::PhysicsBody>();
        body->SetUseGravity(false);
        body->SetRotationLocks(engine::AxisLocks::All());
        if (player) driver = root.AddComponent<RecordingDriver>();
        auto* car = root.AddComponent<CarController>();
        car->carVisuals = &visuals;
        car->carVisualsAnchor = &anchor;
        car->wings = &wings;
        car->accelerationCurve = engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}};
        car->floorCheckDistance = 1.5f;
        car->maxTurn = 30.0f;
        car->groundMaxTurnSpeed = 90.0f;
        car->airTurnSpeed = 45.0f;
        car->maxSpeed = 40.0f;
        car->SetBoost(0.0f);
        root.GetTransform().SetPosition(position);
        return *car;
    }

    CameraController& MakeCamera() {
        engine::SceneObject& rig = scene.CreateObject("CameraRig");
        auto* controller = rig.AddComponent<CameraController>();
        controller->camera = scene.CreateObject("Camera", &rig).AddComponent<engine::Camera>();
        return *controller;
    }

    // Frames of exactly one physics step each.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.RunFrame(Step);
    }
    // Runs the first frame, after which the car's physics steps run.
    void Begin() { Run(1); }

    engine::PhysicsMaterial carMaterial;
    engine::Scene scene;
    RecordingDriver* driver = nullptr;
};

}  // namespace race::test
