/*
 * Drives InputState with hand-made platform events, one frame at a time, and checks the pointers,
 * touches, keys and text it reports. The builders fill in a PlatformEvent, and the fixture's Frame
 * opens a frame and applies its events in order to the one InputState that a test keeps from start
 * to end. Later frames therefore depend on earlier ones: a press must come before its move,
 * release or loss of focus. Events give positions from the top left, while expectations are
 * measured from the bottom left, so y is flipped throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr glm::vec2 ScreenPixels{540.0f, 960.0f};

PlatformEvent TouchEvent(PlatformEventType type, int64_t finger, glm::vec2 topLeftPosition) {
    PlatformEvent event;
    event.type = type;
    event.touchId = finger;
    event.position = topLeftPosition;
    return event;
}
PlatformEvent Down(int64_t finger, glm::vec2 p) { return TouchEvent(PlatformEventType::TouchDown, finger, p); }
PlatformEvent Move(int64_t finger, glm::vec2 p) { return TouchEvent(PlatformEventType::TouchMove, finger, p); }
PlatformEvent Up(int64_t finger, glm::vec2 p) { return TouchEvent(PlatformEventType::TouchUp, finger, p); }

PlatformEvent Mouse(PlatformEventType type, glm::vec2 p, MouseButton button = MouseButton::Left, bool fromTouch = false) {
    PlatformEvent event;
    event.type = type;
    event.position = p;
    event.button = button;
    event.fromTouch = fromTouch;
    return event;
}

PlatformEvent KeyEvent(PlatformEventType type, Key key, bool repeat = false) {
    PlatformEvent event;
    event.type = type;
    event.key = key;
    event.repeat = repeat;
    return event;
}

class InputStateTest : public ::testing::Test {
protected:
    // BeginFrame runs even when the list is empty, so Frame({}) is how a test lets a frame pass
    // and sees the one-frame flags and deltas clear.
    void Frame(const std::vector<PlatformEvent>& events) {
        state.BeginFrame(ScreenPixels);
        for (const PlatformEvent& event : events) state.Apply(event);
    }
    InputState state;
};

TEST_F(InputStateTest, PositionsCountUpwardsFromTheBottomLeft) {
    Frame({Down(7, {100, 900})});
    EXPECT_EQ(state.Primary().position, glm::vec2(100, 60));
    EXPECT_EQ(state.Touches()[0].startPosition, glm::vec2(100, 60));
}

TEST_F(InputStateTest, PrimaryPointerThroughOneTouch) {
    struct Step {
        std::vector<PlatformEvent> events;
        bool pressed, held, released;
        glm::vec2 position;
    };
    // All rows run on one state, so each starts from where the row before left off. The position
    // outlives the release: the up at y 930 gives 30, and the empty frame after it still reports
    // {40, 30}.
    const Step steps[] = {
        {{}, false, false, false, {0, 0}},
        {{Down(3, {10, 960})}, true, true, false, {10, 0}},
        {{Move(3, {20, 950}), Move(3, {30, 940})}, false, true, false, {30, 20}},
        {{}, false, true, false, {30, 20}},
        {{Up(3, {40, 930})}, false, false, true, {40, 30}},
        {{}, false, false, false, {40, 30}},
        // A tap inside one frame: down and up together, not held.
        {{Down(4, {50, 960}), Up(4, {50, 960})}, true, false, true, {50, 0}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Frame(step.events);
        const PointerState& p = state.Primary();
        EXPECT_EQ(p.pressedThisFrame, step.pressed) << "frame " << frame;
        EXPECT_EQ(p.held, step.held) << "frame " << frame;
        EXPECT_EQ(p.releasedThisFrame, step.released) << "frame " << frame;
        EXPECT_EQ(p.position, step.position) << "frame " << frame;
        ++frame;
    }
}

TEST_F(InputStateTest, TheFirstFingerStaysPrimaryWhileOthersComeAndGo) {
    Frame({Down(100, {10, 960}), Down(200, {300, 960})});
    EXPECT_EQ(state.Primary().id, 0);
    Frame({Move(200, {310, 960}), Up(200, {310, 960})});
    EXPECT_TRUE(state.Primary().held);
    EXPECT_FALSE(state.Primary().releasedThisFrame);
    EXPECT_EQ(state.Primary().position, glm::vec2(10, 0));  // the second finger does not move it
    // The first lifts while a third is down: no pointer is primary until all are new.
    Frame({Down(300, {500, 960}), Up(100, {10, 960})});
    EXPECT_TRUE(state.Primary().releasedThisFrame);
    Frame({});
    // Platform finger 300 is still down here, yet it is not promoted: it landed while finger 100
    // was primary.
    EXPECT_FALSE(state.Primary().held);
    EXPECT_FALSE(state.Primary().pressedThisFrame);
}

TEST_F(InputStateTest, TouchIdsAreTheLowestFreeInOrderOfArrival) {
    Frame({Down(900, {1, 1}), Down(901, {2, 2}), Down(902, {3, 3})});
    Frame({Up(901, {2, 2})});
    ASSERT_EQ(state.Touches().size(), 3u);  // the lifted one stays for the frame it ended
    EXPECT_TRUE(state.FindTouch(1)->ended);
    Frame({Down(903, {4, 4})});
    std::vector<int> ids;
    for (const engine::Touch& touch : state.Touches()) ids.push_back(touch.id);
    // Finger 901 held id 1 and left the list when the next frame began, so 903 takes that id. The
    // list is in order of arrival, not of id, which puts the reused 1 last.
    EXPECT_THAT(ids, ElementsAre(0, 2, 1));
    EXPECT_EQ(state.FindTouch(1)->platformId, 903);
    EXPECT_TRUE(state.FindTouch(1)->began);
}

TEST_F(InputStateTest, TouchDeltaIsTheMovementOfThisFrame) {
    Frame({Down(1, {100, 500})});
    EXPECT_EQ(state.Touches()[0].delta, glm::vec2(0, 0));
    Frame({Move(1, {110, 500}), Move(1, {130, 480})});
    // Both moves add up: {10, 0} then {20, 20}, the second y being positive because 500 to 480 is
    // upwards on the flipped axis.
    EXPECT_EQ(state.Touches()[0].delta, glm::vec2(30, 20));
    Frame({});
    EXPECT_EQ(state.Touches()[0].delta, glm::vec2(0, 0));
}

TEST_F(InputStateTest, TheMouseIsPointerMinusOneAndTouchMadeMouseEventsAreDropped) {
    Frame({Mouse(PlatformEventType::MouseMove, {200, 760})});
    EXPECT_EQ(state.Primary().position, glm::vec2(200, 200));  // hovering shows where it is
    EXPECT_TRUE(state.PointerActions().empty());                // but acts on nothing
    Frame({Mouse(PlatformEventType::MouseDown, {200, 760}, MouseButton::Right)});
    EXPECT_FALSE(state.Primary().held);
    Frame({Mouse(PlatformEventType::MouseDown, {200, 760})});
    EXPECT_TRUE(state.Primary().pressedThisFrame);
    EXPECT_EQ(state.Primary().id, MousePointerId);
    // The last event copies the finger's press as a left mouse press. If it were not dropped, the
    // exact list below would hold a third action.
    Frame({Mouse(PlatformEventType::MouseUp, {200, 760}), Down(5, {1, 1}),
           Mouse(PlatformEventType::MouseDown, {1, 1}, MouseButton::Left, true)});
    EXPECT_THAT(state.PointerActions(),
                ElementsAre(PointerAction{PointerActionType::Up, MousePointerId, {200, 200}},
                            PointerAction{PointerActionType::Down, 0, {1, 959}}));
}

TEST_F(InputStateTest, KeysArePressedOnceHeldUntilReleasedAndRepeatsOnlyReachTheTyping) {
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::Left)});
    EXPECT_TRUE(state.KeyPressed(Key::Left));
    EXPECT_TRUE(state.KeyHeld(Key::Left));
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::Left, true)});
    EXPECT_FALSE(state.KeyPressed(Key::Left));
    EXPECT_TRUE(state.KeyHeld(Key::Left));
    // The list covers this frame alone: the repeat is in it, and the first press, from the frame
    // before, is not.
    EXPECT_EQ(state.KeyboardEvents().size(), 1u);
    Frame({KeyEvent(PlatformEventType::KeyUp, Key::Left)});
    EXPECT_TRUE(state.KeyReleased(Key::Left));
    EXPECT_FALSE(state.KeyHeld(Key::Left));
}

TEST_F(InputStateTest, LosingTheFocusLiftsEverythingSoNothingStaysDown) {
    Frame({KeyEvent(PlatformEventType::KeyDown, Key::Right), Down(1, {10, 10}),
           Mouse(PlatformEventType::MouseDown, {5, 5}, MouseButton::Right)});
    PlatformEvent lost;
    lost.type = PlatformEventType::FocusLost;
    Frame({lost});
    EXPECT_TRUE(state.KeyReleased(Key::Right));
    EXPECT_FALSE(state.KeyHeld(Key::Right));
    EXPECT_TRUE(state.Primary().releasedThisFrame);
    EXPECT_FALSE(state.MouseHeld(MouseButton::Right));
    // The touch ends as a Cancel, not an Up, at its last place: 960 - 10 = 950. The right button
    // is released too but adds no action, since the exact list holds one entry.
    EXPECT_THAT(state.PointerActions(), ElementsAre(PointerAction{PointerActionType::Cancel, 0, {10, 950}}));
    // The late up of the finger the focus took is ignored.
    Frame({Up(1, {10, 10})});
    EXPECT_TRUE(state.Touches().empty());
    EXPECT_FALSE(state.Primary().releasedThisFrame);
}

TEST_F(InputStateTest, TypedTextArrivesInOrderWithTheKeys) {
    PlatformEvent text;
    text.type = PlatformEventType::TextInput;
    text.text = "hé";
    Frame({text, KeyEvent(PlatformEventType::KeyDown, Key::Backspace)});
    EXPECT_EQ(state.TypedText(), "hé");
    // Text and keys share one list in arrival order, so the text is entry 0 and Backspace entry 1.
    // The ASSERT stops the test before a short list could be indexed.
    ASSERT_EQ(state.KeyboardEvents().size(), 2u);
    EXPECT_EQ(state.KeyboardEvents()[1].key, Key::Backspace);
}

}  // namespace
}  // namespace engine
