// The virtual-input registry and its components: values and their callbacks, ids per kind,
// the manager's declarations, the listeners handing values on to authored events, and the
// setters that authored events drive.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "virtual_input/AxisEventListener.h"
#include "virtual_input/ButtonEventListener.h"
#include "virtual_input/DualAxisEventListener.h"
#include "virtual_input/RegisterVirtualInput.h"
#include "virtual_input/VirtualInput.h"

namespace virtual_input {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every value it is handed: "axis 0.5", "button true", "vector (1, 2)".
class Recorder : public engine::Component {
public:
    DOWNRUSH_TYPE(Recorder)
    std::vector<std::string> calls;

    // These four one-line recorders, with Vector below, are what the authored events in Controls
    // call; each appends one line, so the list shows the order of calls as well as their values.
    void Axis(float value) { Write("axis", value); }
    void X(float value) { Write("x", value); }
    void Y(float value) { Write("y", value); }
    void Button(bool pressed) { calls.push_back(std::string("button ") + (pressed ? "true" : "false")); }
    void Vector(glm::vec2 value) {
        std::ostringstream text;
        text << "vector (" << value.x << ", " << value.y << ")";
        calls.push_back(text.str());
    }
    // The strings given here are what an authored event's "operation" must spell in the JSON, so
    // renaming one means changing Controls and the inline templates too.
    void Reflect(engine::Reflector& r) override {
        r.Method<&Recorder::Axis>("Axis", this);
        r.Method<&Recorder::X>("X", this);
        r.Method<&Recorder::Y>("Y", this);
        r.Method<&Recorder::Button>("Button", this);
        r.Method<&Recorder::Vector>("Vector", this);
    }

private:
    // A stream's default formatting drops trailing zeros, so 0.5 is written as "axis 0.5" and
    // -1.0f as "axis -1"; the expected strings in the tests rely on that.
    void Write(const char* what, float value) {
        std::ostringstream text;
        text << what << " " << value;
        calls.push_back(text.str());
    }
};

// An on-screen pad whose authored events drive the setters.
class Pad : public engine::Component {
public:
    DOWNRUSH_TYPE(Pad)
    engine::AuthoredEvent<bool> held;
    // Carries no value of its own: the number that reaches the setter is the "argument" authored
    // beside the binding, -1 in Controls.
    engine::AuthoredEvent<> left;
    void Reflect(engine::Reflector& r) override {
        r.Field("held", held);
        r.Field("left", left);
    }
};

// The scene most tests load: a manager declaring the ids, one listener per kind bound to the
// Recorder, and a Pad bound to two setters on its own object. "Steer" is declared both as an axis
// and as a button on purpose, since ids are separate per kind. Each "target" is the name of an
// object in this tree, so objects and bindings must be renamed together.
constexpr const char* Controls = R"({"root": {"name": "Controls",
    "components": [{"type": "VirtualInputManager", "axis": ["Steer", "Hold"], "dualAxis": ["Stick"],
                    "buttons": ["Fire", "Steer"]}],
    "children": [
        {"name": "Recorder", "components": [{"type": "Recorder"}]},
        {"name": "AxisListener", "components": [{"type": "AxisEventListener", "axisId": "Steer",
            "OnAxisChanged": [{"target": "Recorder", "type": "Recorder", "operation": "Axis"}]}]},
        {"name": "ButtonListener", "components": [{"type": "ButtonEventListener", "buttonId": "Fire",
            "OnButtonPressed": [{"target": "Recorder", "type": "Recorder", "operation": "Button"}]}]},
        {"name": "StickListener", "components": [{"type": "DualAxisEventListener", "axisId": "Stick",
            "OnAxisChanged": [{"target": "Recorder", "type": "Recorder", "operation": "Vector"}],
            "OnXChanged": [{"target": "Recorder", "type": "Recorder", "operation": "X"}],
            "OnYChanged": [{"target": "Recorder", "type": "Recorder", "operation": "Y"}]}]},
        {"name": "Pad", "components": [
            {"type": "InputButtonSetter", "m_buttonId": "Fire"},
            {"type": "VirtualAxisSetter", "m_axisId": "Steer"},
            {"type": "Pad",
             "held": [{"target": "Pad", "type": "InputButtonSetter", "operation": "SetButtonState"}],
             "left": [{"target": "Pad", "type": "VirtualAxisSetter", "operation": "SetAxis", "argument": -1}]}]}
    ]}})";

// Gives each test an empty registry, the component types its templates name, and a live scene.
// Values are static state behind VirtualInput, so they are reset both before and after a test and
// cannot leak into the next one.
class VirtualInputTest : public ::testing::Test {
protected:
    VirtualInputTest() {
        VirtualInput::ResetForTests();
        RegisterVirtualInputComponents(components);
        components.Register<Recorder>();
        components.Register<Pad>();
    }
    // The scene goes first: its listeners unsubscribe from values the registry still holds.
    ~VirtualInputTest() override {
        scene.reset();
        VirtualInput::ResetForTests();
    }

    // Loads the text as a template and instantiates it in the scene, returning the new root. No
    // frame is run, so a test sees the components as creation and enabling left them and calls
    // RunFrame itself when it needs first-frame work done.
    engine::SceneObject& LoadControls(const std::string& text = Controls) {
        library.Load({{"controls", "controls.json", text}});
        EXPECT_THAT(library.Errors(), IsEmpty());
        return engine::Instantiate(*scene, *library.FindTemplate("controls"));
    }
    // Needs an object named "Recorder" below the root that holds the component. The reference is
    // to the live list, so it also shows calls made after it was taken.
    std::vector<std::string>& Calls(engine::SceneObject& root) {
        return root.Find("Recorder")->GetComponent<Recorder>()->calls;
    }

    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    engine::ContentLibrary library{components, assets};
    // Optional so that the destructor's body can end the scene before it resets the registry; a
    // plain member would only be destroyed after that body had finished.
    std::optional<engine::Scene> scene{std::in_place};
};

// Subscribes to the values directly, without a scene or authored events. std::to_string prints six
// decimals, so 0.5f is seen as "0.500000", unlike the Recorder's "0.5".
struct Counter {
    std::vector<std::string> seen;
    void Float(float value) { seen.push_back(std::to_string(value)); }
    void Bool(bool value) { seen.push_back(value ? "true" : "false"); }
    void Vector(glm::vec2 value) { seen.push_back(std::to_string(value.x) + "," + std::to_string(value.y)); }
};

TEST_F(VirtualInputTest, AxesCallOnEveryWriteButtonsOnlyOnAChange) {
    VirtualInput::RegisterAxis("Steer");
    VirtualInput::RegisterDualAxis("Stick");
    VirtualInput::RegisterButton("Fire");
    Counter counter;
    VirtualAxis& axis = *VirtualInput::GetAxis("Steer");
    VirtualDualAxis& stick = *VirtualInput::GetDualAxis("Stick");
    VirtualButton& button = *VirtualInput::GetButton("Fire");
    // All three handlers write to the same list, so the expectation below also checks the order of
    // calls across the kinds.
    axis.OnValueChanged.Add(engine::BasicHandler<float>::Of<&Counter::Float>(&counter));
    stick.OnValueChanged.Add(engine::BasicHandler<glm::vec2>::Of<&Counter::Vector>(&counter));
    button.OnValueChanged.Add(engine::BasicHandler<bool>::Of<&Counter::Bool>(&counter));

    axis.SetValue(0.5f);
    axis.SetValue(0.5f);
    stick.SetValue({1.0f, -1.0f});
    stick.SetValue({1.0f, -1.0f});
    button.SetValue(false);  // already released
    button.SetValue(true);
    button.SetValue(true);
    button.SetValue(false);
    // Eight writes leave six entries: two for the axis, two for the stick although the values
    // repeat, and two for the button, whose first false and second true change nothing.
    EXPECT_THAT(counter.seen, ElementsAre("0.500000", "0.500000", "1.000000,-1.000000", "1.000000,-1.000000", "true",
                                          "false"));
    EXPECT_EQ(axis.Value(), 0.5f);
    EXPECT_EQ(stick.Value(), glm::vec2(1.0f, -1.0f));
    EXPECT_FALSE(button.Value());
}

TEST_F(VirtualInputTest, RegisteringAgainKeepsTheFirstValueAndIdsArePerKind) {
    VirtualInput::RegisterAxis("Hold", 2.0f);
    VirtualAxis* first = VirtualInput::GetAxis("Hold");
    first->SetValue(3.0f);
    // Neither the new default of 7 nor the original 2 may replace the current 3, and the object
    // must stay the same one, because callers hold pointers to it.
    VirtualInput::RegisterAxis("Hold", 7.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Hold"), first);
    EXPECT_EQ(first->Value(), 3.0f);

    VirtualInput::RegisterButton("Hold", true);  // a button may share an axis's id
    VirtualInput::RegisterDualAxis("Hold", {4.0f, 5.0f});
    EXPECT_TRUE(VirtualInput::GetButton("Hold")->Value());
    EXPECT_EQ(VirtualInput::GetDualAxis("Hold")->Value(), glm::vec2(4.0f, 5.0f));
    EXPECT_EQ(first->Value(), 3.0f);
    EXPECT_EQ(first->Id(), "Hold");
}

TEST_F(VirtualInputTest, AnUnknownIdIsAnErrorNamingItAndGivesNothing) {
    VirtualInput::RegisterAxis("Steer");
    engine::LogCapture log;
    EXPECT_EQ(VirtualInput::GetAxis("steer"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(VirtualInput::GetButton("Steer"), nullptr);
    EXPECT_EQ(VirtualInput::GetDualAxis(""), nullptr);
    // ElementsAre also pins the count: each failed look-up logs exactly one error, in call order.
    EXPECT_THAT(log.Errors(),
                ElementsAre("VirtualInput: no axis \"steer\" is registered (a VirtualInputManager declares the ids)",
                            "VirtualInput: no button \"Steer\" is registered (a VirtualInputManager declares the ids)",
                            "VirtualInput: no dual axis \"\" is registered (a VirtualInputManager declares the ids)"));
}

TEST_F(VirtualInputTest, TheManagerDeclaresItsIdsWhenCreated) {
    VirtualInput::RegisterAxis("Hold", 1.5f);  // declared before: kept
    // Controls declares "Hold" as well, so a manager that overwrote existing ids would turn the
    // 1.5 into 0. The checks follow without a frame, so the ids must exist as soon as the template
    // is instantiated.
    LoadControls();
    EXPECT_EQ(VirtualInput::GetAxis("Steer")->Value(), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Hold")->Value(), 1.5f);
    EXPECT_EQ(VirtualInput::GetDualAxis("Stick")->Value(), glm::vec2(0.0f));
    EXPECT_FALSE(VirtualInput::GetButton("Fire")->Value());
    EXPECT_FALSE(VirtualInput::GetButton("Steer")->Value());
}

TEST_F(VirtualInputTest, TheAxisListenerPassesWritesOnWhileEnabled) {
    engine::SceneObject& controls = LoadControls();
    VirtualAxis& steer = *VirtualInput::GetAxis("Steer");
    auto& listener = *controls.Find("AxisListener")->GetComponent<AxisEventListener>();
    // Heard although no frame has run: this listener subscribes when enabled, unlike the button's,
    // which waits for its first frame.
    steer.SetValue(0.5f);
    listener.SetEnabled(false);
    steer.SetValue(0.25f);
    listener.SetEnabled(true);
    steer.SetValue(-1.0f);
    EXPECT_THAT(Calls(controls), ElementsAre("axis 0.5", "axis -1"));
    // One subscription after disabling and enabling again; a listener that failed to unsubscribe
    // would leave two and pass each write on twice.
    EXPECT_EQ(steer.OnValueChanged.Size(), 1u);
}

TEST_F(VirtualInputTest, TheButtonListenerSubscribesOnItsFirstFrameForItsWholeLife) {
    engine::SceneObject& controls = LoadControls();
    VirtualButton& fire = *VirtualInput::GetButton("Fire");
    fire.SetValue(true);  // before its first frame: not heard
    // The subscription is made during this frame. The value is already true by then, so the next
    // write of false is a change and is heard.
    scene->RunFrame(1.0f / 60.0f);
    fire.SetValue(false);
    fire.SetValue(false);
    // Disabling must not unsubscribe this listener: the true written next is still expected in the
    // list.
    controls.Find("ButtonListener")->GetComponent<ButtonEventListener>()->SetEnabled(false);
    fire.SetValue(true);
    EXPECT_THAT(Calls(controls), ElementsAre("button false", "button true"));

    // Only destruction ends the subscription. The flush carries it out at once, so the check needs
    // no further frame.
    scene->Destroy(*controls.Find("ButtonListener"));
    scene->FlushDestruction();
    EXPECT_TRUE(fire.OnValueChanged.Empty());
}

TEST_F(VirtualInputTest, TheDualAxisListenerPassesTheVectorThenXThenY) {
    engine::SceneObject& controls = LoadControls();
    VirtualDualAxis& stick = *VirtualInput::GetDualAxis("Stick");
    auto& listener = *controls.Find("StickListener")->GetComponent<DualAxisEventListener>();
    // The listener has already looked its value up on creation, before any frame.
    EXPECT_EQ(listener.axis, &stick);
    stick.SetValue({0.5f, -0.25f});
    listener.SetEnabled(false);
    stick.SetValue({1.0f, 1.0f});
    // One write gives three calls in a fixed order, the whole vector before its parts; the write
    // of (1, 1) while disabled adds none.
    EXPECT_THAT(Calls(controls), ElementsAre("vector (0.5, -0.25)", "x 0.5", "y -0.25"));
    EXPECT_TRUE(stick.OnValueChanged.Empty());
}

TEST_F(VirtualInputTest, ListenersWithoutListenersOfTheirOwnSubscribeNothing) {
    LoadControls(R"({"root": {"components": [
        {"type": "VirtualInputManager", "axis": ["Steer"], "dualAxis": ["Stick"], "buttons": ["Fire"]},
        {"type": "AxisEventListener", "axisId": "Steer"},
        {"type": "ButtonEventListener", "buttonId": "Fire"},
        {"type": "DualAxisEventListener", "axisId": "Stick"}]}})");
    // The button listener subscribes on its first frame, so without this one its check would pass
    // whether or not it skips an empty event.
    scene->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(VirtualInput::GetAxis("Steer")->OnValueChanged.Empty());
    EXPECT_TRUE(VirtualInput::GetButton("Fire")->OnValueChanged.Empty());
    EXPECT_TRUE(VirtualInput::GetDualAxis("Stick")->OnValueChanged.Empty());
}

TEST_F(VirtualInputTest, AuthoredEventsDriveTheSetters) {
    engine::SceneObject& controls = LoadControls();
    auto& pad = *controls.Find("Pad")->GetComponent<Pad>();
    pad.held.Invoke(true);  // before the setters' first frame: they look their values up at once
    // The event passes nothing, so the authored argument of -1 becomes the axis value.
    pad.left.Invoke();
    EXPECT_TRUE(VirtualInput::GetButton("Fire")->Value());
    EXPECT_EQ(VirtualInput::GetAxis("Steer")->Value(), -1.0f);
    // The button listener starts listening here, which is why the earlier press is absent from the
    // recorded calls and only the release appears.
    scene->RunFrame(1.0f / 60.0f);
    pad.held.Invoke(false);
    EXPECT_FALSE(VirtualInput::GetButton("Fire")->Value());
    // The listeners heard the setters' writes (the button's from its first frame on).
    EXPECT_THAT(Calls(controls), ElementsAre("axis -1", "button false"));
}

TEST_F(VirtualInputTest, ComponentsNamingUnknownIdsSayWhichAndDoNothing) {
    // Capturing starts before loading because the axis listener looks its id up as it is enabled,
    // during instantiation.
    engine::LogCapture log;
    // Everything sits on the root here, so the bindings use "." as their target instead of an
    // object's name.
    engine::SceneObject& controls = LoadControls(R"({"root": {"components": [
        {"type": "Recorder"},
        {"type": "AxisEventListener", "axisId": "Nope",
         "OnAxisChanged": [{"target": ".", "type": "Recorder", "operation": "Axis"}]},
        {"type": "InputButtonSetter", "m_buttonId": "Missing"},
        {"type": "Pad", "held": [{"target": ".", "type": "InputButtonSetter", "operation": "SetButtonState"}]}]}})");
    scene->RunFrame(1.0f / 60.0f);
    controls.GetComponent<Pad>()->held.Invoke(true);
    // The setter has both a frame and an invocation in which to look for "Missing", yet one error
    // is expected for it, so an unknown id must not be reported again on each use.
    EXPECT_THAT(log.Errors(),
                ElementsAre("VirtualInput: no axis \"Nope\" is registered (a VirtualInputManager declares the ids)",
                            "VirtualInput: no button \"Missing\" is registered (a VirtualInputManager declares the "
                            "ids)"));
}

}  // namespace
}  // namespace virtual_input
