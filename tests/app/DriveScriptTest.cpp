// A scripted drag down course 1: tests/fixtures/drive/course1.input holds one finger's drag,
// frame by frame, that steers the car from the grid to the finish; replayed by the game's
// pointer scripts (`--input`) it must bring the car to the finish without falling off.
//
// The script was written by the pilot of these tests steering through the touch input (the
// same stick a finger of those pixels gives). Tuning or course 1 changed? Write it again:
//   build/debug/tests/app_tests --gtest_also_run_disabled_tests
//       --gtest_filter='DriveScript.DISABLED_WriteCourseOneScript'
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "level/LevelGenerator.h"
#include "race/TestDriveCar.h"
#include "tests/app/CoursePilot.h"
#include "tests/app/RunBinary.h"
#include "toolkit/EasyInputSetup.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string ScriptFile = std::string(DOWNRUSH_FIXTURES_DIR) + "/drive/course1.input";

// The finger: down in the middle of the lower screen, then across by the stick.
constexpr float TouchX = engine::Screen::DefaultWidth / 2.0f;
constexpr float TouchY = 700.0f;  // from the top
constexpr float PixelsPerStick = engine::Screen::DefaultWidth / 3.0f;  // a third of the shorter side

TEST(DriveScript, DISABLED_WriteCourseOneScript) {
    const auto content = LoadGameContent("");
    ASSERT_TRUE(content);
    std::string error;
    Drive drive = BuildDrive(*content, 1, error);
    ASSERT_TRUE(drive.scene) << error;
    auto* setup = drive.scene->Roots().front()->GetComponentInChildren<toolkit::EasyInputSetup>();
    ASSERT_NE(setup, nullptr);

    std::ofstream out(ScriptFile);
    out << "# One finger steering the car down course 1 (tests/app/DriveScriptTest.cpp wrote it).\n"
        << "# frame  action  pointer  x  y\n";
    int lastX = -1;
    const auto feed = [&](float stick) {
        const int64_t frame = engine::Time::FrameCount();
        // The touch lands where the drag is measured from; its first frame steers nothing.
        const int x = frame == 1 ? int(TouchX) : int(std::lround(TouchX + stick * PixelsPerStick));
        toolkit::PointerFrame pointer;
        pointer.position = {float(x), float(engine::Screen::DefaultHeight) - TouchY, 0.0f};
        pointer.down = frame == 1;
        pointer.held = true;
        pointer.screenSize = {float(engine::Screen::DefaultWidth), float(engine::Screen::DefaultHeight)};
        setup->Feed(pointer);
        if (frame == 1) out << frame << " down 0 " << x << " " << TouchY << "\n";
        else if (x != lastX) out << frame << " move 0 " << x << " " << TouchY << "\n";
        lastX = x;
    };
    // Right after the input setup and before the drive's driver reads the stick, as the
    // game's own sampling does.
    drive.car->Owner().AddComponent<testing::CoursePilot>(*drive.car, drive.generator->Owner(), feed,
                                                          toolkit::EasyInputSetup::Order + 1);
    for (int frame = 0; frame < 60 * 90 && !drive.driver->Ended(); ++frame) drive.scene->RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(drive.driver->reachedFinish);
    out << engine::Time::FrameCount() << " up 0 " << lastX << " " << TouchY << "\n";
}

TEST(DriveScript, AScriptedDragSteersTheCarDownCourseOneToTheFinish) {
    if (HelpText().find("--input") == std::string::npos)
        GTEST_SKIP() << "the game cannot replay pointer scripts yet (--input)";
    const auto run = testing::RunDownrush("--drive --course 1 --headless --frames 5400 --quiet --input " +
                                          testing::Quote(ScriptFile));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("drive: level 1, finish reached"));
    EXPECT_THAT(run.output, Not(HasSubstr("fell off")));
}

}  // namespace
}  // namespace app
