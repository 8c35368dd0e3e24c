// Steering with the on-screen joystick, through the game's own pointer scripts (`--input`):
// a finger on the joystick steers the test drive's car headless, one on the rest of the
// screen does not; without --joystick the swipe stick steers as before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

// A 540 × 960 screen; the joystick takes the lower third (y from the top, as scripts count).
constexpr int ScreenWidth = 540, ScreenHeight = 960;

class JoystickDrive : public ::testing::Test {
protected:
    // One finger down at (x, y) on frame 20, sliding `dx` across frames 21–30, held to frame
    // 150; the drive's line at frame 160.
    std::string Drive(const std::string& flags, int x, int y, int dx) {
        const std::string script = folder.Path() + "/finger.input";
        std::ofstream out(script);
        if (dx != 0 || x >= 0) {
            out << "20 down 0 " << x << " " << y << "\n";
            for (int frame = 21; frame <= 30; ++frame) out << frame << " move 0 " << x + dx * (frame - 20) / 10 << " " << y << "\n";
            out << "150 up 0 " << x + dx << " " << y << "\n";
        }
        out.close();
        const auto run = testing::RunDownrush("--drive --course 1 --headless --frames 160 --quiet --size " +
                                              std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) +
                                              " --data-dir " + testing::Quote(folder.Path()) + " --input " +
                                              testing::Quote(script) + " " + flags);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }
    // The car's x at the end, from the drive's line.
    static float EndX(const std::string& output) {
        const size_t at = output.find("position (");
        if (at == std::string::npos) {
            ADD_FAILURE() << output;
            return 0.0f;
        }
        return std::stof(output.substr(at + 10));
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(JoystickDrive, AFingerOnTheJoystickSteersTheCar) {
    const float straight = EndX(Drive("--joystick", -1, 0, 0));
    const float right = EndX(Drive("--joystick", 270, 860, 120));
    const float left = EndX(Drive("--joystick", 270, 860, -120));
    EXPECT_GT(right, straight + 1.0f);
    EXPECT_LT(left, straight - 1.0f);
    // The same run twice ends in the same place.
    EXPECT_EQ(EndX(Drive("--joystick", 270, 860, 120)), right);
}

TEST_F(JoystickDrive, WithTheJoystickChosenASwipeElsewhereDoesNotSteer) {
    const float straight = EndX(Drive("--joystick", -1, 0, 0));
    // High on the screen, away from the joystick: the swipe stick is not read.
    EXPECT_EQ(EndX(Drive("--joystick", 270, 300, 120)), straight);
    // Without --joystick the same swipe steers, and a drag where the joystick would be does
    // too: the joystick is hidden and catches nothing.
    EXPECT_GT(EndX(Drive("", 270, 300, 120)), straight + 1.0f);
    EXPECT_GT(EndX(Drive("", 270, 860, 120)), straight + 1.0f);
}

}  // namespace
}  // namespace app
