// The test drive on the real content: the car template on real courses, steered by a pilot
// that keeps to the road; and `downrush --drive` as a user runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/tools/TestDrive.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "level/LevelGenerator.h"
#include "race/CarController.h"
#include "race/TestDriveCar.h"
#include "tests/app/tools/CoursePilot.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// What a drive did, frame by frame.
struct DriveLog {
    bool finished = false;
    bool fell = false;
    bool crashed = false;
    int frames = 0;
    int airborneFrames = 0;
    int longestCrawl = 0;  // the most frames in a row below 5 m/s, after the first 3 s
    float fastest = 0.0f;
    float lowestModelUp = 1.0f;  // the model's up axis against world up; 1 is level
    // The steepest climb: the sine of the velocity's angle above level. A joint or lip the car
    // trips on throws it up far more steeply than any ramp.
    float steepestClimb = 0.0f;
    glm::vec3 climbedAt{0.0f};
};

DriveLog DriveWithPilot(const engine::ContentLibrary& content, int32_t level, int maxFrames) {
    std::string error;
    Drive drive = BuildDrive(content, level, error);
    EXPECT_TRUE(drive.scene) << error;
    DriveLog log;
    if (!drive.scene) return log;
    drive.car->Owner().AddComponent<testing::CoursePilot>(*drive.car, *drive.generator);
    const engine::PhysicsBody* body = drive.car->body();
    int crawl = 0;
    for (; log.frames < maxFrames && !drive.driver->Ended(); ++log.frames) {
        drive.scene->RunFrame(1.0f / 60.0f);
        const float speed = drive.car->currentVelocity;
        const glm::vec3 velocity = body->Velocity();
        // Up a wall and round a loop the car climbs and turns over on purpose.
        const bool tilted = drive.car->FrameTilted();
        if (!tilted && glm::length(velocity) > 1.0f && velocity.y / glm::length(velocity) > log.steepestClimb) {
            log.steepestClimb = velocity.y / glm::length(velocity);
            log.climbedAt = drive.car->GetTransform().Position();
        }
        if (!drive.car->grounded) ++log.airborneFrames;
        crawl = log.frames > 180 && speed < 5.0f ? crawl + 1 : 0;
        log.longestCrawl = std::max(log.longestCrawl, crawl);
        log.fastest = std::max(log.fastest, speed);
        if (drive.car->grounded && !tilted)
            log.lowestModelUp = std::min(log.lowestModelUp, drive.car->CarVisuals()->GetTransform().Up().y);
    }
    log.finished = drive.driver->reachedFinish;
    log.fell = drive.driver->fell;
    log.crashed = drive.driver->crashed;
    return log;
}

class TestDrive : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = LoadGameContent("").release(); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    static engine::ContentLibrary* content;
};
engine::ContentLibrary* TestDrive::content = nullptr;

TEST_F(TestDrive, TheCarDrivesWholeCoursesAtRacingSpeedAndLandsOnItsWheels) {
    ASSERT_NE(content, nullptr);
    struct Case {
        int32_t level;
        float airborne;  // seconds off the ground at least: level 12 has ramps and gaps to jump
    };
    // Levels 19 and 22 leave a bend onto a straight chunk, where a turned road piece once
    // shoved the car sideways into the next one.
    for (const Case c : {Case{1, 0.0f}, Case{3, 0.5f}, Case{12, 1.5f}, Case{19, 0.0f}, Case{22, 0.0f}}) {
        const int32_t level = c.level;
        const DriveLog log = DriveWithPilot(*content, level, 60 * 90);
        EXPECT_TRUE(log.finished) << "level " << level << " after " << log.frames << " frames";
        EXPECT_FALSE(log.fell) << "level " << level;
        EXPECT_FALSE(log.crashed) << "level " << level;
        // Never stuck, quick but not wild: about 40 s a course, in the air off every ramp.
        EXPECT_LT(log.longestCrawl, 30) << "level " << level;
        EXPECT_GE(log.airborneFrames, int(c.airborne * 60.0f)) << "level " << level;
        EXPECT_LT(log.fastest, 60.0f) << "level " << level;
        EXPECT_LT(log.frames, 60 * 60) << "level " << level;
        EXPECT_GT(log.lowestModelUp, 0.7f) << "level " << level;
        // No joint, lip or seam throws the car: it climbs no steeper than off the steepest kicker
        // (the canyon's, 25°; its springs add a little at 40 m/s).
        EXPECT_LT(log.steepestClimb, std::sin(glm::radians(27.0f)))
            << "level " << level << " at (" << log.climbedAt.x << ", " << log.climbedAt.y << ", " << log.climbedAt.z << ")";
    }
}

TEST(TestDriveRun, CommandLine) {
    const auto drive = std::get<Options>(ParseCommandLine({"--drive", "--course", "4"}));
    EXPECT_EQ(drive.mode, Mode::Drive);
    EXPECT_EQ(drive.courseLevel, 4);
    const auto reversed = std::get<Options>(ParseCommandLine({"--course", "4", "--drive"}));
    EXPECT_EQ(reversed.mode, Mode::Drive);
    EXPECT_EQ(std::get<Options>(ParseCommandLine({"--drive"})).courseLevel, 1);
    const auto mixed = ParseCommandLine({"--drive", "--course-map", "2", "a.png"});
    const auto* error = std::get_if<ParseError>(&mixed);
    ASSERT_NE(error, nullptr);
    EXPECT_THAT(error->message, HasSubstr("--drive"));
    EXPECT_TRUE(std::get<Options>(ParseCommandLine({"--drive", "--stunt"})).stunt);
    const auto alone = ParseCommandLine({"--stunt"});
    ASSERT_NE(std::get_if<ParseError>(&alone), nullptr);
    EXPECT_EQ(std::get<ParseError>(alone).message, "--stunt goes with --drive");
    EXPECT_NE(HelpText().find("--drive"), std::string::npos);
}

TEST(TestDriveRun, HeadlessItEndsWithTheCarsPositionSpeedAndDistance) {
    // Its own data folder: tuned values a developer keeps must not change the drive.
    const testsupport::TemporaryFolder saves;
    const std::string flags = "--drive --course 1 --headless --frames 120 --quiet --data-dir " + testing::Quote(saves.Path());
    const auto run = testing::RunDownrush(flags);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, MatchesRegex("downrush: drive: level 1, finish not reached, frame 120, position "
                                         "\\(-?[0-9.]+, -?[0-9.]+, [0-9.]+\\), speed [0-9.]+ m/s, [0-9.]+ of "
                                         "[0-9.]+ m\n"));
    // The same drive again ends in the same place to the last digit printed.
    EXPECT_EQ(testing::RunDownrush(flags).output, run.output);
}

}  // namespace
}  // namespace app
