/*
 * Runs the headless platform for four frames and records what each callback receives. Events may
 * be queued before the run or from inside a frame, and the callback's return value ends the run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {
namespace {

TEST(HeadlessPlatformTest, FramesRunUntilTheCallbackStopsWithTheFixedTimeAndQueuedEvents) {
    HeadlessPlatform platform({.frameTime = 0.05f, .width = 300, .height = 600});
    PlatformEvent down;
    down.type = PlatformEventType::TouchDown;
    down.position = {150, 300};
    platform.QueueEvent(down);
    std::vector<size_t> eventsSeen;
    std::vector<float> times;
    int frames = 0;
    platform.Run([&](const FrameInput& input) {
        eventsSeen.push_back(input.events.size());
        times.push_back(input.realDeltaTime);
        if (++frames == 2) {
            PlatformEvent up;
            up.type = PlatformEventType::TouchUp;
            platform.QueueEvent(up);  // comes with the next frame, not this one
        }
        return frames == 4 ? FrameAction::Stop : FrameAction::Continue;
    });
    // The touch queued before Run arrives in frame 1, and the one queued during frame 2 arrives in
    // frame 3.
    EXPECT_EQ(eventsSeen, (std::vector<size_t>{1, 0, 1, 0}));
    EXPECT_EQ(times, (std::vector<float>{0.05f, 0.05f, 0.05f, 0.05f}));
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 600);
    // The screen size is shared static state, so the defaults go back for later tests.
    Screen::Set(Screen::DefaultWidth, Screen::DefaultHeight, Screen::DefaultDotsPerInch);
}

}  // namespace
}  // namespace engine
