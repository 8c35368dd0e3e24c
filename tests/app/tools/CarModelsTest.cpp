// The 60 car models as authored: each loads with its own storage id, wheels, exhausts, turbos
// and a driver; the car template lists them in the collection's order and wears each in two
// draws; drivers' heads keep facing ahead however the car turns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include <glm/geometric.hpp>

#include "app/Game.h"
#include "tests/app/GameContentSuite.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/CarModelSwitcher.h"
#include "race/CarVisuals.h"
#include "race/CharacterController.h"
#include "race/ModelLayer.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Modules.h"

namespace app {
namespace {

using toolkit::StorageIds;

constexpr int ModelCount = 60;

StorageIds CarId(int number) { return static_cast<StorageIds>(static_cast<int>(StorageIds::Car01) + number - 1); }

class CarModels : public testing::GameContentSuite {
protected:
    void SetUp() override {
        ASSERT_NE(content, nullptr);
        toolkit::Modules::ResetForTests();
        car = &engine::Instantiate(scene, *content->FindTemplate(CarTemplateId));
        switcher = car->GetComponent<race::CarModelSwitcher>();
        ASSERT_NE(switcher, nullptr);
        ASSERT_EQ(switcher->carVisualsTemplates.size(), static_cast<size_t>(ModelCount));
    }
    void TearDown() override { toolkit::Modules::ResetForTests(); }

    engine::Scene scene;
    engine::SceneObject* car = nullptr;
    race::CarModelSwitcher* switcher = nullptr;
};

TEST_F(CarModels, EveryModelIsACompleteCarWithItsOwnIdInCollectionOrder) {
    std::set<StorageIds> ids;
    for (int number = 1; number <= ModelCount; ++number) {
        SCOPED_TRACE("model " + std::to_string(number));
        const auto& model = switcher->carVisualsTemplates[static_cast<size_t>(number - 1)];
        ASSERT_TRUE(model);
        EXPECT_EQ(model.Defaults()->CarStorageId(), CarId(number));
        ids.insert(model.Defaults()->CarStorageId());

        engine::SceneObject& placed = engine::Instantiate(scene, *model);
        const auto* visuals = placed.GetComponent<race::CarVisuals>();
        ASSERT_NE(visuals, nullptr);
        ASSERT_TRUE(visuals->body);
        EXPECT_NE(visuals->body->GetComponent<engine::MeshFilter>()->GetMesh(), nullptr);
        EXPECT_GE(visuals->GetWheels().size(), 4u);
        for (const auto& wheel : visuals->GetWheels()) {
            ASSERT_TRUE(wheel);
            EXPECT_NE(wheel->GetComponent<engine::MeshFilter>()->GetMesh(), nullptr);
        }
        EXPECT_FALSE(visuals->exhausts.empty());
        EXPECT_EQ(visuals->exhausts.size(), visuals->turbos.size());
        for (const auto* effects : {&visuals->exhausts, &visuals->turbos})
            for (const auto& effect : *effects) {
                ASSERT_TRUE(effect);
                EXPECT_EQ(effect->Owner().Layer(), race::EffectsLayer);  // kept by the model layer rule
            }
        const auto* driver = placed.GetComponentInChildren<race::CharacterController>();
        ASSERT_NE(driver, nullptr);
        EXPECT_TRUE(driver->idleAction);
        EXPECT_NE(driver->Owner().Find("Head"), nullptr);
        scene.Destroy(placed);
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(ModelCount));
    // The template's first model is the starter car, and an index past the end wraps.
    switcher->SetModel(ModelCount + 1);
    EXPECT_EQ(switcher->WornModel()->CarStorageId(), StorageIds::Car02);
}

TEST_F(CarModels, AWornModelDrawsInTwoCallsAndAFewHundredTriangles) {
    for (int number = 1; number <= ModelCount; ++number) {
        SCOPED_TRACE("model " + std::to_string(number));
        switcher->SetModel(CarId(number));
        size_t draws = 0, triangles = 0;
        for (const engine::MeshRenderer* renderer :
             switcher->carVisualsInstance->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (renderer->Batched() || !renderer->GetMesh()) continue;
            ++draws;
            triangles += renderer->GetMesh()->TriangleCount();
        }
        EXPECT_LE(draws, 2u);  // the static parts merged, and the driver's head
        EXPECT_LE(triangles, 1200u);
        scene.RunFrame(1.0f / 60.0f);
    }
}

// The head's heading against the model's, degrees, and how far it looks up or down.
struct Gaze {
    float yaw, pitch;
};
Gaze GazeOf(const engine::SceneObject& head, const engine::SceneObject& model) {
    const glm::vec3 f = glm::inverse(model.GetTransform().Rotation()) * head.GetTransform().Forward();
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)))};
}

TEST_F(CarModels, DriversBobTheirHeadsAndStillFaceAheadWhileTheCarTurns) {
    // The first four models have the four habits: nod, glance, groove, look.
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE("model " + std::to_string(number));
        switcher->SetModel(number - 1);
        const engine::SceneObject& model = *switcher->carVisualsInstance;
        // Turned by hand, as the car turns its model when it steers.
        engine::SceneObject& anchor = *switcher->GetCarVisualsObject()->Parent();
        const engine::SceneObject& head = *model.Find("Driver/Head");
        float moved = 0.0f, worstYaw = 0.0f;
        // Twenty seconds of one full turn every four seconds, back and forth.
        for (int frame = 0; frame < 1200; ++frame) {
            const float yaw = 90.0f * std::sin(static_cast<float>(frame) / 60.0f * 1.57f);
            anchor.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
            scene.RunFrame(1.0f / 60.0f);
            const Gaze gaze = GazeOf(head, model);
            moved = std::max({moved, std::abs(gaze.yaw), std::abs(gaze.pitch)});
            if (frame > 600) worstYaw = std::max(worstYaw, std::abs(gaze.yaw));
        }
        EXPECT_GT(moved, 5.0f);      // the idle action runs
        EXPECT_LT(worstYaw, 45.0f);  // a glance, never a head left turned away
    }
}

TEST_F(CarModels, TheTestDriveWearsTheChosenModelOnTheModelLayer) {
    std::string error;
    Drive drive = BuildDrive(*content, 1, error, 34);
    ASSERT_TRUE(drive.scene) << error;
    const auto* worn = drive.car->Owner().GetComponent<race::CarModelSwitcher>();
    ASSERT_NE(worn->WornModel(), nullptr);
    EXPECT_EQ(worn->WornModel()->CarStorageId(), StorageIds::Car34);
    EXPECT_EQ(drive.car->CarVisualsController(), worn->WornModel());
    EXPECT_EQ(worn->carVisualsInstance->Find("Body")->Layer(), race::CarModelLayer);

    Drive none = BuildDrive(*content, 1, error, ModelCount + 1);
    EXPECT_FALSE(none.scene);
    EXPECT_EQ(error, "no car 61: the car template \"cars/car\" has 60 car models (1 to 60)");
}

TEST(CarSheet, DrawsEveryModelOffscreen) {
    if (!DOWNRUSH_DESKTOP) GTEST_SKIP() << "a build without the desktop window";
    testsupport::TemporaryFolder folder;
    const std::string picture = folder.Path() + "/cars.png";
    // Mesa's driver leaks a little at exit (see the screenshot tests): errors are checked, not leaks.
    const auto run = testing::RunDownrush("--car-sheet " + testing::Quote(picture) + " --size 200x132",
                                          "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
}  // namespace app
