/*
 * Drives the UI with fingers, a mouse and a loss of focus, and compares the handler calls that
 * come out with an exact, ordered log. Components on test panels append one line per call to a log
 * the fixture owns; input is sent first and takes effect in the next Step. Panels and fingers are
 * placed in canvas units while the log holds screen pixels, two units to a pixel here, so a finger
 * at (100,200) is logged as (50,100).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::UITest;

// Writes down the pointer events it hears: "A down 0 (50,50)".
class Journal {
public:
    // Keeps a reference, so the log must outlive the component's last event. The fixture's own
    // vector serves all panels of a test, which is what makes the order between two panels
    // visible.
    explicit Journal(std::vector<std::string>& log) : log(log) {}

protected:
    // The component is passed in because Journal is not a Component itself and needs the owner's
    // name for the line. The casts drop fractions, so tests use positions that halve to whole
    // pixels.
    void Write(const Component& self, const char* what, const PointerEvent& e) {
        log.push_back(self.Owner().Name() + " " + what + " " + std::to_string(e.pointerId) + " (" +
                      std::to_string(static_cast<int>(e.position.x)) + "," +
                      std::to_string(static_cast<int>(e.position.y)) + ")");
    }
    std::vector<std::string>& log;
};

// Pressed and clicked, never dragged.
class Presser final : public Component, public Journal, public PointerDownHandler, public PointerUpHandler,
                      public PointerClickHandler {
public:
    using Journal::Journal;
    // Without a DragHandler here, moving the finger adds no lines, which lets a test look at press
    // and click alone.
    void OnPointerDown(const PointerEvent& e) override { Write(*this, "down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write(*this, "up", e); }
    void OnPointerClick(const PointerEvent& e) override { Write(*this, "click", e); }
};

// Hears everything.
class PointerRecorder final : public Component, public Journal, public PointerDownHandler, public PointerUpHandler,
                       public PointerClickHandler, public DragHandler {
public:
    using Journal::Journal;
    void OnPointerDown(const PointerEvent& e) override { Write(*this, "down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write(*this, "up", e); }
    void OnPointerClick(const PointerEvent& e) override { Write(*this, "click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Write(*this, "begin", e); }
    void OnDrag(const PointerEvent& e) override { Write(*this, "drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Write(*this, "end", e); }
    // Answers from a field so that a test can switch the threshold off for one panel after it is
    // made.
    bool UsesDragThreshold() const override { return threshold; }
    bool threshold = true;
};

class PointerEventsTest : public UITest {
protected:
    PointerRecorder& RecordingPanel(const std::string& name, glm::vec2 min, glm::vec2 max) {
        return *Panel(name, *root, min, max).AddComponent<PointerRecorder>(log);
    }
    std::vector<std::string> log;
};

TEST_F(PointerEventsTest, ATapIsDownUpAndClickWithThePointersIdAndPosition) {
    RecordingPanel("A", {0, 0}, {400, 400});
    Tap({100, 200}, 0);
    EXPECT_THAT(log, ElementsAre("A down 0 (50,100)", "A up 0 (50,100)", "A click 0 (50,100)"));
}

// Down and Up are both queued before the single Step, so the press must not be lost although the
// finger is already up when the frame handles it.
TEST_F(PointerEventsTest, ATapInsideOneFrameStillClicks) {
    RecordingPanel("A", {0, 0}, {400, 400});
    Down({100, 100});
    Up({100, 100});
    Step();
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "A up 0 (50,50)", "A click 0 (50,50)"));
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAboveTheElementHit) {
    SceneObject& button = Panel("Button", *root, {0, 0}, {400, 400});
    button.AddComponent<PointerRecorder>(log);
    // The tap at (150,150) lands on this child, which lies over the button, and the events climb
    // to the parent's recorder.
    Panel("Icon", button, {100, 100}, {200, 200});  // no handler of its own
    Tap({150, 150});
    EXPECT_THAT(log, ElementsAre("Button down 0 (75,75)", "Button up 0 (75,75)", "Button click 0 (75,75)"));
}

TEST_F(PointerEventsTest, AClickNeedsThePointerToComeUpOverWhatItWentDownOn) {
    Panel("A", *root, {0, 0}, {400, 400}).AddComponent<Presser>(log);
    Panel("B", *root, {600, 0}, {1000, 400}).AddComponent<Presser>(log);
    Down({100, 100});
    Step();
    MoveTo({700, 100});  // onto B: nothing drags, so nothing happens until the up
    Step();
    Up({700, 100});
    Step();
    // The up goes to A, where the press began, although the finger is over B at (350,50). B hears
    // neither an up nor a click.
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "A up 0 (350,50)"));
    log.clear();
    // Off and back on again: still a click.
    Down({100, 100});
    Step();
    // This point is over neither panel. Leaving A does not end the press; what counts is where the
    // finger is when it comes up.
    MoveTo({1050, 1500});
    Step();
    MoveTo({120, 100});
    Up({120, 100});
    Step();
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "A up 0 (60,50)", "A click 0 (60,50)"));
}

TEST_F(PointerEventsTest, ADragBeginsPastTheThresholdThatGrowsWithTheScreensDensity) {
    RecordingPanel("A", {0, 0}, {1000, 1000});
    EXPECT_EQ(UI().DragThreshold(), 10);
    // The size stays 540 by 960, so two canvas units remain one pixel and only the density
    // changes.
    Screen::Set(540, 960, 320.0f);
    EXPECT_EQ(UI().DragThreshold(), 20);  // the same length on a screen twice as dense
    Down({100, 100});
    Step();
    MoveTo({130, 100});  // 15 screen pixels: not yet
    Step();
    MoveTo({150, 100});  // 25
    Step();
    MoveTo({160, 100});
    Step();
    Up({160, 100});
    Step();
    // Moving 50 units is 25 pixels, past the threshold of 20, so begin and the first drag come in
    // the same frame, both at the current position and not at the press. A handler that is both
    // pressed and dragged still gets its click, and the end of the drag comes last.
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "A begin 0 (75,50)", "A drag 0 (75,50)", "A drag 0 (80,50)",
                                 "A up 0 (80,50)", "A click 0 (80,50)", "A end 0 (80,50)"));
    // A threshold set by hand is taken as it is: it stays 3 on this dense screen, not doubled to
    // 6.
    UI().SetDragThreshold(3);
    EXPECT_EQ(UI().DragThreshold(), 3);
}

TEST_F(PointerEventsTest, ADragTakenByAnElementAboveCancelsThePressOfTheOneBelow) {
    // A list that scrolls, with a button in it: dragging the list must not press the button.
    SceneObject& list = Panel("List", *root, {0, 0}, {1000, 1000});
    auto* scroller = list.AddComponent<PointerRecorder>(log);
    auto* button = Panel("Item", list, {100, 100}, {500, 300}).AddComponent<Button>();
    int clicks = 0;
    struct Counter {
        int* count;
        void Add() { ++*count; }
    } counter{&clicks};
    button->AddClickListener(Handler::Of<&Counter::Add>(&counter));
    (void)scroller;
    Down({200, 200});
    Step();
    EXPECT_TRUE(button->IsPressed());
    // The move is 100 pixels, far past the threshold. The button takes no drags, so the list above
    // it gets this one and the button's press is dropped at once, before the finger lifts.
    MoveTo({200, 400});
    Step();
    EXPECT_FALSE(button->IsPressed());
    // The finger comes up over the button again, which would be a click had the drag not cancelled
    // the press.
    Up({200, 200});
    Step();
    EXPECT_EQ(clicks, 0);
    // There is no "List down" or "List up": the button was the nearest handler for the press, and
    // the list came in with the drag.
    EXPECT_THAT(log, ElementsAre("List begin 0 (100,200)", "List drag 0 (100,200)", "List end 0 (100,100)"));
}

TEST_F(PointerEventsTest, TwoFingersActOnTwoElementsEachWithItsOwnId) {
    PointerRecorder& a = RecordingPanel("A", {0, 0}, {400, 400});
    RecordingPanel("B", {600, 0}, {1000, 400});
    // A then moves by 10 units, 5 pixels, which is under the default threshold of 10 and would
    // otherwise begin no drag.
    a.threshold = false;
    Down({100, 100}, 0);
    Down({700, 100}, 1);
    Step();
    MoveTo({110, 100}, 0);
    Up({700, 100}, 1);
    Step();
    Up({110, 100}, 0);
    Step();
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "B down 1 (350,50)", "A begin 0 (55,50)", "A drag 0 (55,50)",
                                 "B up 1 (350,50)", "B click 1 (350,50)", "A up 0 (55,50)", "A click 0 (55,50)",
                                 "A end 0 (55,50)"));
}

// Losing focus must still end the press, or the panel would stay held down. The up carries the
// last known position, and no click follows although the pointer is still over A.
TEST_F(PointerEventsTest, APointerCancelledByLostFocusComesUpWithoutAClick) {
    RecordingPanel("A", {0, 0}, {400, 400});
    Down({100, 100});
    Step();
    PlatformEvent lost;
    lost.type = PlatformEventType::FocusLost;
    Send(lost);
    Step();
    EXPECT_THAT(log, ElementsAre("A down 0 (50,50)", "A up 0 (50,50)"));
}

TEST_F(PointerEventsTest, TheMouseIsPointerMinusOne) {
    RecordingPanel("A", {0, 0}, {400, 400});
    PlatformEvent down;
    down.type = PlatformEventType::MouseDown;
    down.button = MouseButton::Left;
    // Platform events count pixels from the top of the window, the UI from the bottom: 960 - 910
    // gives the 50 in the log. No halving happens here, as this skips the helpers that take canvas
    // units.
    down.position = {50, 910};
    Send(down);
    PlatformEvent up = down;
    up.type = PlatformEventType::MouseUp;
    Send(up);
    Step();
    EXPECT_THAT(log, ElementsAre("A down -1 (50,50)", "A up -1 (50,50)", "A click -1 (50,50)"));
}

TEST_F(PointerEventsTest, NothingUnderThePointerHearsNothing) {
    RecordingPanel("A", {0, 0}, {400, 400});
    Tap({800, 800});
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine
