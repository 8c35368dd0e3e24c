// The tuning panel over the test drive: handed the player's car it lists the car's eleven
// tuned fields; a value tuned in an earlier drive (kept in the data folder's preferences)
// drives the car from the start; "restart level" puts the car back on the grid.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "parameters_editor/UIConfigurator.h"
#include "race/CarController.h"
#include "race/TestDriveCar.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::ElementsAre;

TEST(DriveTuning, ThePanelListsTheCarsTunedFieldsAndRestartsTheDrive) {
    const auto content = LoadGameContent("");
    ASSERT_TRUE(content);
    std::string error;
    Drive drive = BuildDrive(*content, 1, error);
    ASSERT_TRUE(drive.scene) << error;
    ASSERT_NE(drive.panel, nullptr);
    std::vector<std::string> titles;
    for (engine::SceneObject* row : drive.panel->propertiesContainer->Children())
        if (!row->IsDestroying()) titles.push_back(row->Find("Title")->GetComponent<engine::Label>()->Text());
    EXPECT_THAT(titles, ElementsAre("Forward Acceleration", "Side Acceleration", "Max Speed", "Max Rotation",
                                    "Min Rotation Speed", "Max Rotation Speed", "Air Control", "Air Acceleration",
                                    "Ground Drag XYZ", "Air Drag XYZ", "Camera LookAhead Time"));

    for (int frame = 0; frame < 60; ++frame) drive.scene->RunFrame(1.0f / 60.0f);
    ASSERT_GT(drive.car->GetTransform().Position().z, drive.start.z + 5.0f);
    drive.panel->ShowConfigurations();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    drive.panel->RestartLevel();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(drive.car->GetTransform().Position(), drive.start);
}

TEST(DriveTuning, AValueTunedInAnEarlierDriveDrivesTheCar) {
    const testsupport::TemporaryFolder saves;
    const std::string flags = "--drive --course 1 --headless --frames 120 --quiet --data-dir " + testing::Quote(saves.Path());
    const auto speedOf = [](const std::string& output) {
        const size_t at = output.find(", speed ");
        return at == std::string::npos ? -1.0f : std::stof(output.substr(at + 8));
    };
    const float authored = speedOf(testing::RunDownrush(flags).output);
    ASSERT_GT(authored, 10.0f);
    // As the panel writes it: a float under the field's name.
    saves.Write("preferences.json", R"({"acceleration": {"float": 4}})");
    const auto tuned = testing::RunDownrush(flags);
    EXPECT_LT(speedOf(tuned.output), authored - 5.0f) << tuned.output;
    EXPECT_EQ(saves.Read("preferences.json"), R"({"acceleration": {"float": 4}})");  // read, not rewritten
}

TEST(DriveTuning, JoystickGoesWithDrive) {
    EXPECT_TRUE(std::get<Options>(ParseCommandLine({"--drive", "--joystick"})).joystick);
    const auto alone = ParseCommandLine({"--joystick"});
    ASSERT_NE(std::get_if<ParseError>(&alone), nullptr);
    EXPECT_EQ(std::get<ParseError>(alone).message, "--joystick goes with --drive");
}

}  // namespace
}  // namespace app
