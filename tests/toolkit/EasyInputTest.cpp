// Touch input: the swipe stick scaled by the screen, touches that begin over the user
// interface ignored for their whole life, the arrow keys, and the stick's three shapes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "toolkit/EasyInput.h"
#include "toolkit/EasyInputSetup.h"
#include "toolkit/Modules.h"

namespace toolkit {
namespace {

// Feeds hand-made pointer frames to an EasyInputSetup and reads the results from the EasyInput it
// provides. No engine loop runs: one call to Frame is one frame, and what the input reports holds
// until the next.
class EasyInputTest : public ::testing::Test {
protected:
    EasyInputTest() {
        // The registry is global, so it is emptied before each test and again in the destructor,
        // whose body runs while the scene and its input still exist.
        Modules::ResetForTests();
        setup = scene.CreateObject("Input").AddComponent<EasyInputSetup>();
        setup->Initialize();
        input = setup->Input();
    }
    ~EasyInputTest() override { Modules::ResetForTests(); }

    // One frame of a 1080 × 1920 portrait screen.
    void Frame(glm::vec2 at, bool down, bool held, bool up, bool overUI = false) {
        PointerFrame frame;
        frame.position = {at, 0.0f};
        frame.down = down;
        frame.held = held;
        frame.up = up;
        frame.overUI = overUI;
        frame.screenSize = {1080.0f, 1920.0f};
        // The arrow flags live in the fixture, so a key once set stays held over later frames
        // until the test clears it.
        frame.left = left;
        frame.right = right;
        frame.upArrow = upArrow;
        frame.downArrow = downArrow;
        setup->Feed(frame);
    }
    // A first frame is both down and held; Drag is held alone, and Lift is up with held already
    // false.
    void Press(glm::vec2 at, bool overUI = false) { Frame(at, true, true, false, overUI); }
    void Drag(glm::vec2 at) { Frame(at, false, true, false); }
    void Lift(glm::vec2 at) { Frame(at, false, false, true); }
    void Idle() { Frame({0.0f, 0.0f}, false, false, false); }
    void ExpectTouch(bool touched, bool touching, bool released) const {
        EXPECT_EQ(input->Touched(), touched);
        EXPECT_EQ(input->Touching(), touching);
        EXPECT_EQ(input->Released(), released);
    }

    engine::Scene scene;
    EasyInputSetup* setup = nullptr;
    EasyInput* input = nullptr;
    bool left = false, right = false, upArrow = false, downArrow = false;
};

TEST_F(EasyInputTest, TheSetupRegistersTheModuleAndSamplesFirst) {
    EXPECT_EQ(Modules::Input(), input);
    // A negative order puts the sampling ahead of components that run at zero.
    EXPECT_LT(setup->ExecutionOrder(), 0);
}

TEST_F(EasyInputTest, ATouchGoesFromBeganToDragToReleased) {
    Press({100.0f, 500.0f});
    ExpectTouch(true, true, false);
    EXPECT_EQ(input->HorizontalDeltaNormalized(), 0.0f);  // the first frame has no delta
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f));

    // The raw stick is three times the offset from the start divided by the screen width: 3 × 360
    // / 1080 = 1.
    Drag({460.0f, 500.0f});  // 360 px right of the start on a 1080-wide screen
    ExpectTouch(false, true, false);
    EXPECT_FLOAT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw).x, 1.0f);
    EXPECT_FLOAT_EQ(input->HorizontalDeltaNormalized(), 360.0f / 1080.0f);

    // The stick measures from the start of the touch, 3 × 720 / 1080 = 2 and 3 × -216 / 1080 =
    // -0.6, but the deltas measure from the previous frame: 820 - 460 = 360 and 284 - 500 = -216.
    // Vertical values are divided by the width as well, not by 1920.
    Drag({820.0f, 284.0f});  // 720 px right and 216 px down of the start
    const glm::vec2 raw = input->SwipeStickValues(SwipeStickOptions::Raw);
    EXPECT_FLOAT_EQ(raw.x, 2.0f);
    EXPECT_FLOAT_EQ(raw.y, -0.6f);
    EXPECT_FLOAT_EQ(input->HorizontalDeltaNormalized(), 360.0f / 1080.0f);  // from the last frame
    EXPECT_FLOAT_EQ(input->VerticalDeltaNormalized(), -216.0f / 1080.0f);
    // Each axis is clamped on its own, so 2 becomes 1 and -0.6 stays, which changes the direction;
    // Normalized keeps it.
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::NormalizePerAxis), glm::vec2(1.0f, -0.6f));
    EXPECT_NEAR(glm::length(input->SwipeStickValues(SwipeStickOptions::Normalized) - glm::normalize(raw)), 0.0f,
                1e-6f);

    Lift({820.0f, 284.0f});
    ExpectTouch(false, false, true);
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f));
    EXPECT_EQ(input->HorizontalDeltaNormalized(), 0.0f);

    Idle();
    ExpectTouch(false, false, false);
}

TEST_F(EasyInputTest, TheStickStartsAgainAtEachTouch) {
    Press({100.0f, 500.0f});
    Drag({460.0f, 500.0f});
    Lift({460.0f, 500.0f});
    // A new touch far away: its first frame has no delta although the pointer jumped.
    Press({1000.0f, 1800.0f});
    EXPECT_EQ(input->HorizontalDeltaNormalized(), 0.0f);
    EXPECT_EQ(input->VerticalDeltaNormalized(), 0.0f);
    // Measured from the new start: 3 × -108 / 1080 = -0.3. With the first touch's start at 100 it
    // would be 3 × 792 / 1080 = 2.2.
    Drag({1000.0f - 108.0f, 1800.0f});
    EXPECT_FLOAT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw).x, -0.3f);
}

// Down and up arrive in the same frame with held false, so the touch begins and ends without ever
// counting as touching.
TEST_F(EasyInputTest, ATapWithinOneFrameIsTouchedAndReleasedAtOnce) {
    Frame({300.0f, 300.0f}, true, false, true);
    ExpectTouch(true, false, true);
}

// Whether a touch counts is settled in the frame it goes down. The later frames report overUI as
// false and are still ignored, and the lift gives no release.
TEST_F(EasyInputTest, ATouchThatBeginsOverTheInterfaceIsIgnoredForItsWholeLife) {
    Press({540.0f, 100.0f}, /*overUI=*/true);
    ExpectTouch(false, false, false);
    Drag({900.0f, 900.0f});  // off the button now
    ExpectTouch(false, false, false);
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f));
    Lift({900.0f, 900.0f});
    ExpectTouch(false, false, false);
    // The next touch off the interface counts again.
    Press({540.0f, 900.0f});
    ExpectTouch(true, true, false);
}

// Without a drag a key puts its axis at 9 or -9, and opposite keys cancel out. Clamping per axis
// turns 9 into 1.
TEST_F(EasyInputTest, ArrowKeysMoveTheStick) {
    struct Case {
        bool left, right, up, down;
        glm::vec2 raw;
    };
    const Case cases[] = {
        {false, true, false, false, {9.0f, 0.0f}},  {true, false, false, false, {-9.0f, 0.0f}},
        {false, false, true, false, {0.0f, 9.0f}},  {false, false, false, true, {0.0f, -9.0f}},
        {true, true, false, false, {0.0f, 0.0f}},   {false, true, true, false, {9.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        left = c.left;
        right = c.right;
        upArrow = c.up;
        downArrow = c.down;
        Idle();
        EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), c.raw);
        EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::NormalizePerAxis), glm::clamp(c.raw, -1.0f, 1.0f));
    }
    // During a drag a key adds 3 pixels: next to nothing.
    left = upArrow = downArrow = false;
    right = true;
    Press({100.0f, 500.0f});
    // The first frame of a touch still shows the plain key value; the drag formula takes over in
    // the next one.
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(9.0f, 0.0f));
    Drag({100.0f, 500.0f});
    // The pointer has not moved, so the key's 3 pixels are the whole offset: 3 × 3 / 1080, about
    // 0.008.
    EXPECT_FLOAT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw).x, 3.0f / 1080.0f * 3.0f);
}

TEST_F(EasyInputTest, TheStickShapesAndTheirEdges) {
    // A stick this short gives zero instead of being stretched to the unit vector (0, 1).
    input->SetSwipeStickValues(0.0f, 0.000005f);
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Normalized), glm::vec2(0.0f));
    input->SetSwipeStickValues(3.0f, 4.0f);
    // The length of (3, 4) is 5, so the result is (3/5, 4/5).
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Normalized), glm::vec2(0.6f, 0.8f));
    EXPECT_EQ(input->ProcessedSwipeStickValues(), glm::vec2(0.6f, 0.8f));
    // An option outside the enum yields zero. The processed values repeat the result of the latest
    // SwipeStickValues call, so they turn from (0.6, 0.8) to zero with it.
    EXPECT_EQ(input->SwipeStickValues(static_cast<SwipeStickOptions>(7)), glm::vec2(0.0f));
    EXPECT_EQ(input->ProcessedSwipeStickValues(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace toolkit
