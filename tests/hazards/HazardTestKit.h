// Test kit for the props: the action fixture with a content library that knows the hazards',
// physics', rendering and course types, for small templates written in the tests; and honest
// fakes of what the props reach in the race — a car, an opponent's driver, the player's car,
// the race camera and the phone's vibration — recording what was asked of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderTypes.h"
#include "hazards/CarInterface.h"
#include "hazards/OpponentInterface.h"
#include "hazards/PlayerCarInterface.h"
#include "hazards/RaceCameraInterface.h"
#include "hazards/RegisterHazardsComponents.h"
#include "level/RegisterLevelTypes.h"
#include "template/TimeManager.h"
#include "tests/hazards/ActionTestKit.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace hazards::test {

class FakeCar : public engine::Component, public CarInterface {
public:
    void AddVelocity(const glm::vec3& velocity) override { thrown.push_back(velocity); }
    std::vector<glm::vec3> thrown;
};

class FakeOpponent : public engine::Component, public OpponentInterface {
public:
    void Kill(const glm::vec3& diff) override {
        kills.push_back(diff);
        disabled = true;
    }
    bool Disabled() const override { return disabled; }
    std::vector<glm::vec3> kills;
    bool disabled = false;
};

class FakePlayerCar : public engine::Component, public PlayerCarInterface {
public:
    glm::vec3 CarPosition() const override { return GetTransform().Position(); }
};

// The race camera's aim, shake and view as the props left them, and each aim call.
class FakeCamera : public engine::Component, public RaceCameraInterface {
public:
    struct Aim {
        engine::SceneObject* target;
        float duration;
    };
    void SetOverrideLookAt(engine::SceneObject* target, float duration) override {
        aims.push_back({target, duration});
        aimedAt = target;
    }
    void ShortShake(float strength, float time) override { shakes.push_back({strength, time}); }
    void SetOverrideFieldOfView(float degrees) override { fieldOfView = degrees; }
    std::vector<Aim> aims;
    engine::SceneObject* aimedAt = nullptr;
    std::vector<glm::vec2> shakes;
    float fieldOfView = 0.0f;  // the override; 0: none
};

class FakeHaptic : public toolkit::HapticInterface {
public:
    void Warning() override { played.push_back("Warning"); }
    void Failure() override { played.push_back("Failure"); }
    void Success() override { played.push_back("Success"); }
    void Light() override { played.push_back("Light"); }
    void Medium() override { played.push_back("Medium"); }
    void Heavy() override { played.push_back("Heavy"); }
    void Selection() override { played.push_back("Selection"); }
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    std::vector<std::string> played;
};

class HazardTest : public ActionTest {
protected:
    HazardTest() {
        toolkit::Modules::ResetForTests();
        engine::RegisterPhysicsComponents(components);
        engine::RegisterPhysicsAssets(assets);
        engine::RegisterRenderTypes(components, assets);
        level::RegisterLevelTypes(components, assets);
        RegisterHazardsComponents(components);
        components.Register<RecordingAction>();
    }
    ~HazardTest() override {
        toolkit::Modules::ResetForTests();
        game_template::TimeManager::SetTimeScale(1.0f);
    }
    // The race camera and the vibration, registered as the race registers its own.
    FakeCamera& RegisterCamera() {
        auto* camera = scene.CreateObject("Camera").AddComponent<FakeCamera>();
        toolkit::Modules::Register<RaceCameraInterface>(camera);
        return *camera;
    }
    FakeHaptic& RegisterHaptic() {
        return *dynamic_cast<FakeHaptic*>(toolkit::Modules::Install<toolkit::HapticInterface>(std::make_unique<FakeHaptic>()));
    }
    // Loads templates "hazards/<name>" from (name, text) pairs; fails the test on any content error.
    void Load(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<engine::ContentSource> sources;
        for (const auto& [name, text] : files) sources.push_back({"hazards/" + name, "content/hazards/" + name + ".json", text});
        library.Load(std::move(sources));
        for (const engine::ContentError& e : library.Errors()) ADD_FAILURE() << e.ToString();
    }
    const engine::ObjectTemplate& Template(const std::string& name) { return *library.FindTemplate("hazards/" + name); }
    engine::SceneObject& Place(const std::string& name, engine::SceneObject* parent = nullptr,
                               const glm::vec3& position = glm::vec3(0.0f)) {
        return engine::Instantiate(scene, Template(name), parent, position);
    }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    engine::ContentLibrary library{components, assets};
};

}  // namespace hazards::test
