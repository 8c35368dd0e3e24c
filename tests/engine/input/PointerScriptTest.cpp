/*
 * Checks that a text script of finger events is parsed, loaded from disk and replayed correctly.
 * Parse and Load yield a script or else fill in an error message, whose exact wording is compared.
 * The last test feeds one sequence of fingers through two separate scenes, once by Play queuing
 * script lines on a headless platform and once by handing events straight to InputSystem, and
 * compares a copy of the pointer state after each frame. Play has to run before the frame it
 * serves, so the replay stays one frame ahead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr glm::vec2 ScreenSize{540.0f, 960.0f};

TEST(PointerScriptTest, ReadsOneEventALineWithCommentsAndBlankLines) {
    std::string error;
    const auto script = PointerScript::Parse(
        "# a drag to the right\n"
        "12 down 0 270 600\n"
        "\n"
        "13\tmove 0 300.5 600   # half a pixel\r\n"
        "13 down 1 10 20\n"
        "20 up 0 300.5 600\n",
        "drag.txt", ScreenSize, error);
    ASSERT_TRUE(script) << error;
    const auto& lines = script->Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].frame, 12);
    EXPECT_EQ(lines[0].event.type, PlatformEventType::TouchDown);
    EXPECT_EQ(lines[0].event.position, glm::vec2(270, 600));
    EXPECT_EQ(lines[1].line, 4);
    EXPECT_EQ(lines[1].event.type, PlatformEventType::TouchMove);
    // The script gives only positions; the delta is worked out from the pointer's previous one:
    // 300.5 - 270 = 30.5.
    EXPECT_EQ(lines[1].event.delta, glm::vec2(30.5f, 0));
    EXPECT_EQ(lines[2].event.touchId, 1);
    EXPECT_EQ(lines[3].event.type, PlatformEventType::TouchUp);
    EXPECT_EQ(script->LastFrame(), 20);
}

TEST(PointerScriptTest, ABadLineIsOneErrorNamingTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down 0 1 1\n2 down 0 5\n", "s.txt:2: expected 5 fields (frame, down/move/up, pointer id, x, y), found 4"},
        {"x down 0 1 1", "s.txt:1: frame \"x\" is not a whole number of 1 or more"},
        {"0 down 0 1 1", "s.txt:1: frame \"0\" is not a whole number of 1 or more"},
        {"1.5 down 0 1 1", "s.txt:1: frame \"1.5\" is not a whole number of 1 or more"},
        {"1 tap 0 1 1", "s.txt:1: \"tap\" is not down, move or up"},
        {"1 down 10 1 1", "s.txt:1: pointer id \"10\" is not a whole number from 0 to 9"},
        {"1 down -1 1 1", "s.txt:1: pointer id \"-1\" is not a whole number from 0 to 9"},
        {"1 down 0 a 1", "s.txt:1: x \"a\" is not a number of pixels"},
        {"1 down 0 1 nan", "s.txt:1: y \"nan\" is not a number of pixels"},
        {"1 down 0 541 1", "s.txt:1: x 541 is off the screen (0 to 540 pixels)"},
        {"1 down 0 1 -2", "s.txt:1: y -2 is off the screen (0 to 960 pixels)"},
        {"# start\n5 down 0 1 1\n4 up 0 1 1", "s.txt:3: frame 4 comes after frame 5 (line 2); lines go in frame order"},
        {"1 down 0 1 1\n2 down 0 1 1", "s.txt:2: pointer 0 is already down (since line 1)"},
        {"1 move 3 1 1", "s.txt:1: pointer 3 is not down; a move needs a down before it"},
        {"1 down 0 1 1\n2 up 0 1 1\n3 up 0 1 1", "s.txt:3: pointer 0 is not down; a up needs a down before it"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(c.text, "s.txt", ScreenSize, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Only a regular file of a sane size is read: a FIFO once blocked the start in open(), and
// /dev/zero read for ever.
TEST(PointerScriptTest, OnlyARegularFileOfASaneSizeIsReadAndAnythingElseIsNamed) {
    testsupport::TemporaryFolder folder;
    // The mode lets the owner read and write, so a refusal comes from the file's kind and not from
    // its permissions. Without the ASSERT, a failed mkfifo would leave the case testing a missing
    // path.
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    folder.Write("huge.txt", "");
    // One byte over the limit, 16777216 + 1 = 16777217, which is the size the message must quote.
    // The empty file is written first because resize_file needs an existing one.
    std::filesystem::resize_file(folder.File("huge.txt"), PointerScript::MaxFileBytes + 1);  // sparse: nothing is written
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {folder.File("none.txt"), folder.File("none.txt") + ": cannot be read (No such file or directory)"},
        {folder.Path(), folder.Path() + ": is a folder, not a file"},
        {folder.File("fifo"), folder.File("fifo") + ": is a FIFO (named pipe), not a file"},
        {"/dev/zero", "/dev/zero: is a character device, not a file"},
        {folder.File("huge.txt"), folder.File("huge.txt") + ": is 16777217 bytes; at most 16777216 are read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Load(c.path, ScreenSize, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

// Each frame's pointer state, as gameplay would read it.
struct FrameState {
    PointerState primary;
    std::vector<Touch> touches;
    bool operator==(const FrameState&) const = default;
};

// The touches are copied into a vector because the state moves on with the next frame, while the
// snapshots are compared only after both runs end.
FrameState Snapshot(const InputState& state) {
    return FrameState{state.Primary(), std::vector<Touch>(state.Touches().begin(), state.Touches().end())};
}

TEST(PointerScriptTest, AReplayedScriptGivesTheSameFramesAsTheSameFingersLive) {
    const char* text =
        "2 down 0 270 600\n"
        "3 move 0 280 590\n"
        "3 move 0 300 560\n"
        "4 down 1 100 100\n"
        "6 up 0 310 560\n"
        "7 move 1 120 100\n"
        "7 down 0 50 50\n"  // the primary lifted: a new finger is the primary, the second rests
        "7 up 0 50 50\n"
        "9 up 1 120 100\n"
        "10 down 2 5 950\n"
        "10 up 2 5 950\n";  // a tap inside one frame
    constexpr int Frames = 12;
    std::string error;
    std::optional<PointerScript> script = PointerScript::Parse(text, "fingers.txt", ScreenSize, error);
    ASSERT_TRUE(script) << error;

    // Replayed: queued on the platform a frame ahead, as the game does with --input.
    std::vector<FrameState> replayed;
    {
        Scene scene;
        InputSystem& input = InputSystem::Of(scene);
        HeadlessPlatform platform({.width = 540, .height = 960});
        int64_t frame = 0;
        // Frame 1 is queued before the loop starts. After that each callback queues the next: the
        // first raises frame to 1 and plays 2, so lines reach the platform before the frame that
        // collects them.
        script->Play(1, platform);
        platform.Run([&](const FrameInput& frameInput) {
            input.Deliver(frameInput.events);
            scene.RunFrame(frameInput.realDeltaTime);
            replayed.push_back(Snapshot(input.State()));
            script->Play(++frame + 1, platform);
            return frame == Frames ? FrameAction::Stop : FrameAction::Continue;
        });
    }

    // Live: the same fingers as a touch screen reports them, in the frames they happen.
    std::vector<FrameState> live;
    {
        Scene scene;
        Screen::Set(540, 960, Screen::DefaultDotsPerInch);
        InputSystem& input = InputSystem::Of(scene);
        // No delta is set here, whereas a parsed move carries one, so equal frames also show that
        // the state does not rely on the event's delta.
        auto finger = [](PlatformEventType type, int64_t id, float x, float y) {
            PlatformEvent event;
            event.type = type;
            event.touchId = id;
            event.position = {x, y};
            return event;
        };
        using T = PlatformEventType;
        // Row i is script frame i + 1; the first row is empty because the script starts at frame
        // 2.
        const std::vector<std::vector<PlatformEvent>> frames = {
            {},
            {finger(T::TouchDown, 0, 270, 600)},
            {finger(T::TouchMove, 0, 280, 590), finger(T::TouchMove, 0, 300, 560)},
            {finger(T::TouchDown, 1, 100, 100)},
            {},
            {finger(T::TouchUp, 0, 310, 560)},
            {finger(T::TouchMove, 1, 120, 100), finger(T::TouchDown, 0, 50, 50), finger(T::TouchUp, 0, 50, 50)},
            {},
            {finger(T::TouchUp, 1, 120, 100)},
            {finger(T::TouchDown, 2, 5, 950), finger(T::TouchUp, 2, 5, 950)},
            {},
            {},
        };
        for (const auto& events : frames) {
            input.Deliver(events);
            scene.RunFrame(1.0f / 60.0f);
            live.push_back(Snapshot(input.State()));
        }
    }
    // Screen's size is shared by the whole process, so the defaults go back for later tests. This
    // comes before the ASSERT below, which would return early on a mismatch and skip it.
    Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);

    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) EXPECT_TRUE(replayed[i] == live[i]) << "frame " << i + 1;
    // And the frames say what the script meant.
    EXPECT_TRUE(live[1].primary.pressedThisFrame);
    EXPECT_EQ(live[2].primary.position, glm::vec2(300, 400));
    EXPECT_TRUE(live[5].primary.releasedThisFrame);
    // Finger 1 still rests but was not promoted when finger 0 lifted; the new press becomes
    // primary at once.
    EXPECT_TRUE(live[6].primary.pressedThisFrame);
    EXPECT_EQ(live[6].primary.position, glm::vec2(50, 910));
    // The resting finger and the tap that ended; a lifted touch stays listed for the frame it
    // ended in.
    EXPECT_EQ(live[6].touches.size(), 2u);
    EXPECT_TRUE(live[9].primary.pressedThisFrame && live[9].primary.releasedThisFrame && !live[9].primary.held);
}

}  // namespace
}  // namespace engine
