// The race's course in steps and looks, on the real scene and content: the steps bar counts
// the joints the player's car passes, and the course's look follows the set of the chunk the
// car is in (level 5: a ramp gap of the stunts set, in the sunset look, after chunks of the
// basic set, in the day look).
#include <gtest/gtest.h>

#include <memory>

#include "app/Game.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/render/ShaderGlobals.h"
#include "level/LevelGenerator.h"
#include "race/CourseLook.h"
#include "race/GameController.h"
#include "race/RaceSteps.h"
#include "screens/StepsBarHandler.h"
#include "template/GameManagerBase.h"
#include "tests/app/GameContentSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

using toolkit::Modules;

class CourseLookRace : public testing::GameContentSuite {
protected:
    void SetUp() override {
        ASSERT_NE(content, nullptr);
        Modules::ResetForTests();
        engine::SetCurrentDataDirectory(&saves);
        scene = std::make_unique<engine::Scene>();
        root = &BuildGameScene(*scene, *content);
        Modules::Storage()->SetValue(toolkit::StorageIds::CurrentLevelNumber, 5);
        Run(2);
        Modules::EventsSystem()->InvokeEvent(toolkit::EventsIds::StartLevel);  // level 5's course
        Run(1);
    }
    void TearDown() override {
        scene.reset();
        engine::SetCurrentDataDirectory(nullptr);
        Modules::ResetForTests();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene->RunFrame(1.0f / 60.0f);
    }
    race::GameController& Race() { return *Modules::Get<race::GameController>(); }
    // Puts the player's car just past the joint of the course's chunk `index` (placement order).
    void MovePlayerInto(size_t index) {
        const level::PlacedChunk& chunk = Race().levelGenerator.Get()->Chunks()[index];
        Race().PlayerCarController()->GetTransform().SetPosition(chunk.joint + glm::vec3(0.0f, 1.0f, 2.0f));
    }
    const race::CourseLook& Look() { return *root->Find("Race")->GetComponent<race::CourseLook>(); }
    game_template::GameContextBase& Context() { return game_template::GameManagerBase::Instance()->Context(); }

    testsupport::TemporaryFolder folder;
    engine::DiskDataDirectory saves{folder.Path()};
    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* root = nullptr;
};

TEST_F(CourseLookRace, TheLookFollowsTheChunksSetAndBlendsOverToIt) {
    const auto* day = content->FindAsset<screens::SceneLook>("looks/day");
    const auto* sunset = content->FindAsset<screens::SceneLook>("looks/sunset");
    EXPECT_EQ(Look().Target(), day);  // the start chunk, of the basic set
    EXPECT_EQ(engine::ShaderGlobals::GetFloat("Fog_Distance"), day->values.FogDistance);
    // Level 5: start, slope_down, then the stunts set's ramp_gap.
    ASSERT_EQ(Race().levelGenerator.Get()->Chunks()[2].source, content->FindTemplate("chunks/ramp_gap"));
    MovePlayerInto(2);
    Run(1);
    EXPECT_EQ(Look().Target(), sunset);
    const float midway = *engine::ShaderGlobals::GetFloat("Fog_Distance");
    EXPECT_LT(midway, day->values.FogDistance);
    EXPECT_GT(midway, sunset->values.FogDistance);
    Run(100);  // past the blend's 1.5 s
    EXPECT_EQ(engine::ShaderGlobals::GetFloat("Fog_Distance"), sunset->values.FogDistance);
    EXPECT_EQ(engine::ShaderGlobals::GetColor("Road_Color"), sunset->values.RoadColor);
}

TEST_F(CourseLookRace, TheStepsBarCountsTheJointsPassedAndTheContextKnowsTheLevel) {
    const race::RaceSteps& steps = *root->Find("Race")->GetComponent<race::RaceSteps>();
    EXPECT_EQ(Context().GetInt("CurrentLevel"), 4);
    EXPECT_EQ(Context().GetInt("StepsInLevel"), steps.StepsInLevel());
    int32_t mainCourse = 0;
    for (const level::PlacedChunk& chunk : Race().levelGenerator.Get()->Chunks()) mainCourse += chunk.OnMainCourse();
    EXPECT_EQ(steps.StepsInLevel(), mainCourse - 1);  // every chunk after the start, the finish too
    MovePlayerInto(3);  // three joints behind it, and now ahead of the whole field: three good steps
    Run(1);
    EXPECT_EQ(Context().GetInt("StepIndex"), 3);
    EXPECT_EQ(Context().GetInt("Stars"), screens::StepsBarHandler::Rating(3, steps.StepsInLevel()));
    EXPECT_EQ(Context().GetInt("Stars"), 1);
    EXPECT_EQ(root->Find("Screens/Hud/Steps/Grid")->Children().size(), 3u);
}

}  // namespace
}  // namespace app
