// A scripted drag down course 1: tests/fixtures/drive/course1.input holds one finger's drag,
// frame by frame, that steers the car from the grid to the finish; replayed by the game's
// pointer scripts (`--input`) it must bring the car to the finish without falling off.
//
// The script was written by the pilot of these tests steering a finger of platform events
// into the same input path. Tuning or course 1 changed? Write it again:
//   build/debug/tests/app_tests --gtest_also_run_disabled_tests
//       --gtest_filter='DriveScript.DISABLED_WriteCourseOneScript'
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "level/LevelGenerator.h"
#include "race/TestDriveCar.h"
#include "tests/app/tools/CoursePilot.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"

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

    // The pilot only decides; the finger is the platform's, as --input replays it.
    float stick = 0.0f;
    drive.car->Owner().AddComponent<testing::CoursePilot>(*drive.car, *drive.generator,
                                                          [&stick](float value) { stick = value; });
    std::ofstream out(ScriptFile);
    out << "# One finger steering the car down course 1 (tests/app/DriveScriptTest.cpp wrote it).\n"
        << "# frame  action  pointer  x  y\n";
    int lastX = -1;
    for (int64_t frame = 1; frame <= 60 * 90 && !drive.driver->Ended(); ++frame) {
        // The touch lands where the drag is measured from; after that it follows the stick the
        // pilot chose in the frame before.
        const int x = frame == 1 ? int(TouchX) : int(std::lround(TouchX + stick * PixelsPerStick));
        if (frame == 1 || x != lastX) {
            engine::PlatformEvent event;
            event.type = frame == 1 ? engine::PlatformEventType::TouchDown : engine::PlatformEventType::TouchMove;
            event.touchId = 0;
            event.position = {float(x), TouchY};
            event.delta = {float(frame == 1 ? 0 : x - lastX), 0.0f};
            engine::InputSystem::Of(*drive.scene).Deliver(std::span<const engine::PlatformEvent>(&event, 1));
            out << frame << (frame == 1 ? " down 0 " : " move 0 ") << x << " " << TouchY << "\n";
            lastX = x;
        }
        drive.scene->RunFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(drive.driver->reachedFinish);
    out << engine::Time::FrameCount() + 1 << " up 0 " << lastX << " " << TouchY << "\n";
}

TEST(DriveScript, AScriptedDragSteersTheCarDownCourseOneToTheFinish) {
    const testsupport::TemporaryFolder saves;  // tuned values a developer keeps must not change it
    const auto run = testing::RunDownrush("--drive --course 1 --headless --frames 5400 --quiet --data-dir " +
                                          testing::Quote(saves.Path()) + " --input " + testing::Quote(ScriptFile));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("drive: level 1, finish reached"));
    EXPECT_THAT(run.output, Not(HasSubstr("fell off")));
}

}  // namespace
}  // namespace app
