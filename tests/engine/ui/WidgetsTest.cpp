/*
 * Exercises buttons, toggles, sliders and text inputs as a player would, with fingers and keys
 * queued in the kit and delivered by Step, which must run before a check can see their effect.
 * Listeners write what they are told into one Heard record, and tests compare that list, or the
 * widget's own state and drawn colour. The slider and text input fixtures derive from the common
 * one and build their widget in the constructor, so their tests start with it wired to the
 * listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/ScreenBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::UITest;

// What code listeners heard.
struct Heard {
    // One list for every kind of call, so the order between kinds can be checked too, such as a
    // change before a submit.
    std::vector<std::string> calls;
    void Click() { calls.push_back("click"); }
    void Toggled(bool on) { calls.push_back(on ? "on" : "off"); }
    // Whole percents keep the expected texts short, but close values look alike: 0.25 and 0.2525
    // both read "25".
    void Moved(float value) { calls.push_back(std::to_string(static_cast<int>(std::lround(value * 100)))); }
    void Changed(const std::string& text) { calls.push_back("changed " + text); }
    void Submitted(const std::string& text) { calls.push_back("submit " + text); }
};

class WidgetsTest : public UITest {
protected:
    // All buttons made here report to the same record with the same word, so a test with two of
    // them must work out from the situation which one was clicked.
    Button& MakeButton(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        auto* button = Panel(name, parent, min, max).AddComponent<Button>();
        button->AddClickListener(Handler::Of<&Heard::Click>(&heard));
        return *button;
    }
    // Draws the canvas into a batch and gives back the colour of the first vertex drawn.
    Color32 FirstColourDrawn() {
        // A fresh batch on each call, so no earlier drawing is left in it. The first vertex
        // belongs to whatever is drawn first, which is the button's image while nothing else lies
        // beneath it.
        ScreenBatch batch(Font::Default());
        canvas->DrawScreen(batch);
        return batch.Geometry().vertices.empty() ? Color32{} : batch.Geometry().vertices.front().color;
    }
    Heard heard;
};

TEST_F(WidgetsTest, AButtonClicksThroughPointersWhileInteractable) {
    Button& button = MakeButton("Play", *root, {100, 100}, {500, 300});
    struct Gesture {
        const char* what;
        glm::vec2 down, up;
        bool interactable;
        int clicks;
    };
    // A click needs both the press and the release on the button, which covers (100, 100) to (500,
    // 300); the point (700, 200) is beside it.
    const Gesture gestures[] = {
        {"a tap on it", {300, 200}, {300, 200}, true, 1},
        {"down on it, up off it", {300, 200}, {700, 200}, true, 0},
        {"down off it, up on it", {700, 200}, {300, 200}, true, 0},
        {"not interactable", {300, 200}, {300, 200}, false, 0},
    };
    for (const Gesture& g : gestures) {
        // The same button serves all gestures, so calls from the one before must not be counted
        // again.
        heard.calls.clear();
        button.interactable = g.interactable;
        Down(g.down);
        Step();
        MoveTo(g.up);
        Step();
        Up(g.up);
        Step();
        EXPECT_EQ(static_cast<int>(heard.calls.size()), g.clicks) << g.what;
    }
}

TEST_F(WidgetsTest, AButtonLooksPressedWhileAFingerHoldsItAndDisabledWhenItCannotBePressed) {
    Button& button = MakeButton("Play", *root, {100, 100}, {500, 300});
    button.normalColor = Color{1, 1, 1, 1};
    button.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    button.disabledColor = Color{1, 1, 1, 0.5f};
    EXPECT_EQ(FirstColourDrawn(), (Color32{255, 255, 255, 255}));
    Down({300, 200});
    Step();
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(FirstColourDrawn(), (Color32{128, 128, 128, 255}));
    MoveTo({800, 800});  // slid off: not pressed while outside
    Step();
    EXPECT_EQ(FirstColourDrawn(), (Color32{255, 255, 255, 255}));
    Up({800, 800});
    Step();
    // The button's own interactable flag stays true; a group on an ancestor is enough to make it
    // look disabled, and no frame has to run before the next drawing shows it.
    root->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(FirstColourDrawn(), (Color32{255, 255, 255, 128}));
}

TEST_F(WidgetsTest, AGroupThatTakesNoInputStillBlocksWhatIsBeneathAndOneThatLetsPointersThroughDoesNot) {
    MakeButton("Beneath", *root, {0, 0}, {600, 600});
    SceneObject& popup = Panel("Popup", *root, {0, 0}, {600, 600});
    Button& onPopup = *popup.AddComponent<Button>();
    onPopup.AddClickListener(Handler::Of<&Heard::Click>(&heard));
    auto* group = popup.AddComponent<CanvasGroup>();
    group->interactable = false;  // the popup is fading in: no clicks on it, none through it
    Tap({300, 300});
    // Popup is the later sibling and lies on top. It refuses the click itself and still keeps the
    // tap from Beneath, so neither button reports.
    EXPECT_THAT(heard.calls, IsEmpty());
    group->blocksRaycasts = false;  // gone for the pointer: the button beneath takes the tap
    Tap({300, 300});
    // Popup is still not interactable, so this one click can only have come from Beneath.
    EXPECT_THAT(heard.calls, ElementsAre("click"));
}

TEST_F(WidgetsTest, AToggleFlipsOnAClickAndTellsItsListenersOfEachChange) {
    SceneObject& object = Panel("Sound", *root, {0, 0}, {200, 200});
    SceneObject& check = Panel("Check", object, {50, 50}, {150, 150});
    auto* toggle = object.AddComponent<Toggle>();
    toggle->graphic = check.GetComponent<UIImage>();
    toggle->SetIsOnWithoutNotify(true);
    toggle->AddValueChangedListener(BasicHandler<bool>::Of<&Heard::Toggled>(&heard));
    EXPECT_TRUE(check.GetComponent<UIImage>()->Enabled());
    // The finger lands on the Check image, a child of the toggle, and the click still reaches the
    // toggle above it. Once the checkmark is switched off, the second tap lands on Sound's own
    // image.
    Tap({100, 100});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check.GetComponent<UIImage>()->Enabled());  // the checkmark goes with it
    Tap({100, 100});
    toggle->SetIsOn(true);  // already on: nobody is told
    // A change made from code tells the listeners just as a tap does, which accounts for the last
    // "off".
    toggle->SetIsOn(false);
    EXPECT_THAT(heard.calls, ElementsAre("off", "on", "off"));
}

class SliderTest : public WidgetsTest {
protected:
    // A track 800 wide from x = 100, with a fill and a 40-wide handle on it.
    SliderTest() {
        SceneObject& object = Panel("Volume", *root, {100, 500}, {900, 560});
        slider = object.AddComponent<Slider>();
        SceneObject& area = Box("Handle Area", object, {0, 0}, {800, 60});
        // The fill starts with an empty rectangle because the slider sets its extent from the
        // value through the anchors.
        slider->fillRect = Panel("Fill", object, {0, 0}, {0, 0}).GetComponent<RectTransform>();
        slider->handleRect = Panel("Handle", area, {0, 0}, {40, 0}).GetComponent<RectTransform>();
        // The pivot in the middle makes the handle's position its centre, so it sits centred on
        // the value instead of starting there.
        slider->handleRect->size = {40, 20};
        slider->handleRect->pivot = {0.5f, 0.5f};
        slider->AddValueChangedListener(BasicHandler<float>::Of<&Heard::Moved>(&heard));
    }
    Slider* slider = nullptr;
};

TEST_F(SliderTest, ADownSetsTheValueUnderTheFingerAndDraggingFollowsIt) {
    // The track runs from 100 to 900, so the value is (300 - 100) / 800 = 0.25.
    Down({300, 530});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    MoveTo({302, 530});  // sliders follow at once, without the drag threshold
    Step();
    MoveTo({700, 900});  // only the distance along the track counts
    Step();
    MoveTo({2000, 530});  // and it stays in the range
    Step();
    Up({2000, 530});
    Step();
    // The second "25" comes from the 2-pixel move to 302: 202 / 800 = 0.2525 is a new value that
    // rounds to the same percent. Lifting the finger adds no call.
    EXPECT_THAT(heard.calls, ElementsAre("25", "25", "75", "100"));
    // The fill runs to the value and the handle sits on it.
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(1, 1));
    slider->SetValue(0.5f);
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(0.5f, 1));
    // Half of the track is 100 + 0.5 × 800 = 500.
    EXPECT_FLOAT_EQ(slider->handleRect->ScreenRect().Center().x, At({500, 0}).x);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItUnderTheFinger) {
    slider->SetValueWithoutNotify(0.5f);  // the handle spans 480..520
    // The finger is 10 right of the handle's centre. That offset is kept for the drag, so the
    // value does not jump to 410 / 800 = 0.5125.
    Down({510, 530});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    MoveTo({610, 530});
    Step();
    // The finger moved 100 of 800, which adds 0.125. Without the kept offset this would be 510 /
    // 800 = 0.6375.
    EXPECT_FLOAT_EQ(slider->Value(), 0.625f);
}

TEST_F(SliderTest, TheValueStaysInTheRangeRoundedToWholeNumbersWhenAsked) {
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    struct Case {
        float set, kept;
    };
    // NAN comes after 50 on purpose of the check: the slider holds 10 by then, so reading 0 shows
    // that NAN goes to the low end and does not just leave the old value.
    for (const Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{-5, 0}, Case{50, 10}, Case{NAN, 0}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.kept) << c.set;
    }
    slider->interactable = false;
    // This press would set 700 / 800 of 10, rounded to 9, if the slider still took input.
    Down({800, 530});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0);
}

class TextInputTest : public WidgetsTest {
protected:
    TextInputTest() {
        SceneObject& object = Panel("Name", *root, {100, 100}, {700, 200});
        input = object.AddComponent<TextInput>();
        input->textComponent = Box("Text", object, {10, 10}, {590, 90}).AddComponent<Label>();
        input->placeholder = Box("Hint", object, {10, 10}, {590, 90}).AddComponent<Label>();
        input->AddValueChangedListener(TextInput::TextHandler::Of<&Heard::Changed>(&heard));
        input->AddSubmitListener(TextInput::TextHandler::Of<&Heard::Submitted>(&heard));
        // Gives a press outside the field something to land on.
        Panel("Elsewhere", *root, {100, 800}, {700, 900});
    }
    void Type(const std::string& text) {
        PlatformEvent event;
        event.type = PlatformEventType::TextInput;
        event.text = text;
        Send(event);
    }
    void Press(Key key) {
        PlatformEvent event;
        event.type = PlatformEventType::KeyDown;
        event.key = key;
        Send(event);
    }
    // Reads the input system rather than the field, so tests can check that the request for a
    // keyboard goes away together with the focus.
    bool KeyboardWanted() { return InputSystem::Of(scene).TextInputWanted(); }
    TextInput* input = nullptr;
};

TEST_F(TextInputTest, AClickGivesItTheKeyboardAndTypingEditsTheText) {
    // The text is dropped and not saved up: it does not appear once the field gets the focus.
    Type("ignored");  // nobody has the keyboard yet
    Step();
    EXPECT_FALSE(KeyboardWanted());
    Tap({400, 150});
    EXPECT_TRUE(input->IsFocused());
    EXPECT_TRUE(KeyboardWanted());
    Type("Zoë");
    // In UTF-8 "ë" takes two bytes; removing just one would leave an invalid half. The text goes
    // from "Zoë" to "Zo", then to "Zoe!".
    Press(Key::Backspace);  // a whole character, not its last byte
    Type("e!");
    Step();
    EXPECT_EQ(input->Text(), "Zoe!");
    EXPECT_EQ(input->textComponent->Text(), "Zoe!");
    EXPECT_FALSE(input->placeholder->Enabled());
    Press(Key::Enter);
    Step();
    EXPECT_FALSE(input->IsFocused());
    EXPECT_FALSE(KeyboardWanted());
    // Three edits arrived in one Step and the listener heard one change with the final text.
    EXPECT_THAT(heard.calls, ElementsAre("changed Zoe!", "submit Zoe!"));
}

TEST_F(TextInputTest, APressElsewhereEndsTheEditingWithoutSubmitting) {
    Tap({400, 150});
    Type("abc");
    Step();
    Tap({400, 850});
    EXPECT_FALSE(input->IsFocused());
    // Typed after the focus is gone, so it must neither reach the text nor cause a second change.
    Type("d");
    Step();
    EXPECT_EQ(input->Text(), "abc");
    EXPECT_THAT(heard.calls, ElementsAre("changed abc"));
}

TEST_F(TextInputTest, NumbersAndLimitsKeepOutWhatDoesNotFit) {
    struct Case {
        TextContentType type;
        int limit;
        std::vector<std::string> typed;
        std::string text;
    };
    // A limit of 0 means none. Typing "-1a2", "-", "3.5" as an integer keeps -12, drops the minus
    // that is not in front, and adds 35. In decimals a comma becomes a point, a second point is
    // dropped, and so is a point after the exponent's e.
    const Case cases[] = {
        {TextContentType::IntegerNumber, 0, {"-1a2", "-", "3.5"}, "-1235"},
        {TextContentType::DecimalNumber, 0, {"-0,5", ".", "e-3x"}, "-0.5e-3"},
        {TextContentType::DecimalNumber, 0, {"1e", "."}, "1e"},
        {TextContentType::Standard, 3, {"ab", "cdé"}, "abc"},
        {TextContentType::Standard, 0, {"tab\there"}, "tabhere"},
    };
    for (const Case& c : cases) {
        // The field is shared by the cases, so it is emptied, set to the new rules and focused
        // before its pieces are queued.
        input->SetTextWithoutNotify("");
        input->contentType = c.type;
        input->characterLimit = c.limit;
        input->Focus();
        for (const std::string& typed : c.typed) Type(typed);
        Step();
        EXPECT_EQ(input->Text(), c.text) << c.text;
    }
}

TEST_F(TextInputTest, EditingEndsWhenTheFieldIsDisabled) {
    Tap({400, 150});
    // Takes effect at once: focus and keyboard are checked without another Step.
    input->SetEnabled(false);
    EXPECT_FALSE(input->IsFocused());
    EXPECT_FALSE(KeyboardWanted());
}

}  // namespace
}  // namespace engine
