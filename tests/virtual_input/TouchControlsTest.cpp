// The touch controls that write virtual values, driven by fingers through the real input path
// (platform events → the scene's input system → the UI's pointer events): the hold button,
// the input button's first finger, the joystick's radius, centre and release, and the
// slingshot's pull, charge and line.
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UILine.h"
#include "engine/ui/UITestKit.h"
#include "virtual_input/UIHoldButton.h"
#include "virtual_input/UIInputButtonListener.h"
#include "virtual_input/UIJoystick.h"
#include "virtual_input/UISlingshotJoystick.h"
#include "virtual_input/VirtualInput.h"

namespace virtual_input {
namespace {

using ::testing::IsEmpty;

class TouchControls : public engine::testing::UITest {
protected:
    TouchControls() {
        VirtualInput::ResetForTests();
        VirtualInput::RegisterAxis("Hold");
        VirtualInput::RegisterButton("Held");
        VirtualInput::RegisterDualAxis("Stick");
    }
    // The values stay until the next test's reset: the scene, ended after this, still writes them.
    ~TouchControls() override { engine::Time::SetTimeScale(1.0f); }

    float Hold() { return VirtualInput::GetAxis("Hold")->Value(); }
    bool Held() { return VirtualInput::GetButton("Held")->Value(); }
    glm::vec2 Stick() { return VirtualInput::GetDualAxis("Stick")->Value(); }

    // A joystick filling the lower 1080 × 800 reference pixels, its pivot (and so its
    // centre's units) at the rectangle's bottom left, ring and knob resting at (540, 400).
    // Built inactive so its fields are set before it is created, as content sets them.
    template <class Stick = UIJoystick>
    Stick& MakeJoystick(float radius, bool dynamic = false, bool floating = false) {
        engine::SceneObject& area = Panel("Joystick", *root, {0, 0}, {1080, 800});
        area.SetActive(false);
        area.GetComponent<engine::UIImage>()->color = {1, 1, 1, 0};
        ring = &Part("Ring", area, 300);
        knob = &Part("Knob", area, 120);
        auto* stick = area.AddComponent<Stick>();
        stick->handle = knob->GetComponent<engine::RectTransform>();
        stick->background = ring->GetComponent<engine::RectTransform>();
        stick->radius = radius;
        stick->releaseButtonId = "Held";
        stick->axisId = "Stick";
        stick->dynamic = dynamic;
        stick->floating = floating;
        joystickArea = &area;
        return *stick;
    }
    engine::SceneObject& Part(const std::string& name, engine::SceneObject& parent, float size) {
        engine::SceneObject& part = scene.CreateObject(name, &parent);
        auto* rect = part.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->size = {size, size};
        rect->SetPosition(Rest);
        part.AddComponent<engine::UIImage>()->raycastTarget = false;
        return part;
    }
    glm::vec2 KnobAt() const { return knob->GetComponent<engine::RectTransform>()->Position(); }
    glm::vec2 RingAt() const { return ring->GetComponent<engine::RectTransform>()->Position(); }

    // A finger goes down at `from` and moves to `to` (reference pixels), one frame each.
    void Drag(glm::vec2 from, glm::vec2 to, int finger = 0) {
        Down(from, finger);
        Step();
        MoveTo(to, finger);
        Step();
    }

    static constexpr glm::vec2 Rest{540.0f, 400.0f};
    engine::SceneObject* joystickArea = nullptr;
    engine::SceneObject* ring = nullptr;
    engine::SceneObject* knob = nullptr;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(TouchControls, AHoldButtonCountsTheSecondsItIsHeldThenGoesBackToZero) {
    engine::SceneObject& button = Panel("Button", *root, {100, 100}, {400, 400});
    auto* hold = button.AddComponent<UIHoldButton>();
    hold->releaseButtonId = "Held";
    hold->holdAxisId = "Hold";
    Step();
    Down({200, 200});
    for (int frame = 0; frame < 90; ++frame) Step();  // 1.5 s at 60 frames a second
    EXPECT_NEAR(Hold(), 1.5f, 0.02f);
    EXPECT_TRUE(Held());
    Up({200, 200});
    Step();
    EXPECT_EQ(Hold(), 0.0f);
    EXPECT_FALSE(Held());

    // In slow motion it counts game seconds, or real ones with unscaledTime.
    engine::Time::SetTimeScale(0.5f);
    Down({200, 200});
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_NEAR(Hold(), 0.5f, 0.02f);
    hold->unscaledTime = true;
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_NEAR(Hold(), 1.5f, 0.02f);
}

TEST_F(TouchControls, AHoldButtonWithoutIdsWritesNothingAndComplainsOfNothing) {
    engine::LogCapture log;
    engine::SceneObject& button = Panel("Button", *root, {100, 100}, {400, 400});
    auto* hold = button.AddComponent<UIHoldButton>();  // enabled before any look-up, too
    Tap({200, 200});
    Down({200, 200});
    Step();
    EXPECT_TRUE(hold->Pressed());
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_FALSE(hold->Pressed());
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(Hold(), 0.0f);
    EXPECT_FALSE(Held());
}

TEST_F(TouchControls, AnInputButtonBelongsToItsFirstFinger) {
    engine::SceneObject& button = Panel("Button", *root, {100, 100}, {400, 400});
    auto* listener = button.AddComponent<UIInputButtonListener>();
    listener->buttonId = "Held";
    Step();
    Down({150, 150}, 0);
    Step();
    ASSERT_TRUE(Held());
    Down({300, 300}, 1);  // a second finger on it changes nothing…
    Step();
    Up({300, 300}, 1);  // …and lifting it does not release the first
    Step();
    EXPECT_TRUE(Held());
    Up({150, 150}, 0);
    Step();
    EXPECT_FALSE(Held());

    // Disabled while held, it lets go.
    Down({150, 150}, 2);
    Step();
    ASSERT_TRUE(Held());
    listener->SetEnabled(false);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(listener->Touching());
}

TEST_F(TouchControls, AJoystickClampsToItsRadiusAndMovesItsCentreWhenAsked) {
    struct Case {
        const char* name;
        bool dynamic, floating;
        glm::vec2 down, to;
        glm::vec2 axis, knob, ring;
    };
    const Case cases[] = {
        // 200 to the right with radius 100: full deflection, the knob stops at the radius.
        {"plain", false, false, Rest, Rest + glm::vec2(200, 0), {1, 0}, Rest + glm::vec2(100, 0), Rest},
        {"plain, within", false, false, Rest, Rest + glm::vec2(0, -60), {0, -0.6f}, Rest + glm::vec2(0, -60), Rest},
        // Floating: the centre is pulled along to stay 100 behind the finger.
        {"floating", false, true, Rest, Rest + glm::vec2(200, 0), {1, 0}, Rest + glm::vec2(200, 0),
         Rest + glm::vec2(100, 0)},
        // Dynamic: ring and knob jump under the finger where it lands.
        {"dynamic", true, false, {200, 300}, {200, 350}, {0, 0.5f}, {200, 350}, {200, 300}},
    };
    for (const Case& c : cases) {
        MakeJoystick(100.0f, c.dynamic, c.floating);
        joystickArea->SetActive(true);
        Step();
        Drag(c.down, c.to);
        ExpectNear(Stick(), c.axis, c.name);
        ExpectNear(KnobAt(), c.knob, c.name);
        ExpectNear(RingAt(), c.ring, c.name);
        EXPECT_TRUE(Held()) << c.name;
        // Lifting resets the axis, the release button and the knob (to the centre).
        Up(c.to);
        Step();
        ExpectNear(Stick(), {0, 0}, c.name);
        EXPECT_FALSE(Held()) << c.name;
        ExpectNear(KnobAt(), RingAt(), c.name);
        scene.Destroy(*joystickArea);
        Step();
    }
}

TEST_F(TouchControls, AJoystickHeedsOnlyItsFirstFinger) {
    auto& stick = MakeJoystick(100.0f);
    joystickArea->SetActive(true);
    Step();
    Drag(Rest, Rest + glm::vec2(50, 0), 0);
    Drag(Rest + glm::vec2(-300, 0), Rest + glm::vec2(-400, 0), 1);
    ExpectNear(Stick(), {0.5f, 0}, "second finger ignored");
    Up(Rest + glm::vec2(-400, 0), 1);
    Step();
    EXPECT_TRUE(stick.Touching());
    EXPECT_TRUE(Held());
}

// A radius of 0 leaves nothing to divide by: the stick stays centred, never NaN. The slingshot
// pulls down and sideways, so it is tried on a pull both ways.
TEST_F(TouchControls, AJoystickOfNoRadiusDoesNotDeflect) {
    for (const bool slingshot : {false, true}) {
        SCOPED_TRACE(slingshot ? "slingshot" : "joystick");
        if (slingshot)
            MakeJoystick<UISlingshotJoystick>(0.0f);
        else
            MakeJoystick(0.0f, false, true);
        joystickArea->SetActive(true);
        Step();
        Drag(Rest, Rest + glm::vec2(80, -60));
        EXPECT_EQ(Stick(), glm::vec2(0.0f));  // not NaN
        ExpectNear(KnobAt(), Rest, "knob");
        ExpectNear(RingAt(), Rest, "ring");
        Up(Rest + glm::vec2(80, -60));
        scene.Destroy(*joystickArea);
        Step();
    }
}

// Both ids may be empty: the knob still follows the finger, nothing is written and no id is
// looked up (looking up "" would be an error line naming an id nobody declared).
TEST_F(TouchControls, AJoystickWithoutIdsMovesItsKnobAndWritesNothing) {
    for (const bool slingshot : {false, true}) {
        SCOPED_TRACE(slingshot ? "slingshot" : "joystick");
        engine::LogCapture log;
        UIJoystick& stick = slingshot ? static_cast<UIJoystick&>(MakeJoystick<UISlingshotJoystick>(100.0f))
                                      : MakeJoystick(100.0f);
        stick.releaseButtonId.clear();
        stick.axisId.clear();
        joystickArea->SetActive(true);
        Step();
        Drag(Rest, Rest + glm::vec2(0, -50));
        ExpectNear(KnobAt(), Rest + glm::vec2(0, -50), "knob");
        EXPECT_EQ(Stick(), glm::vec2(0.0f));
        EXPECT_FALSE(Held());
        Up(Rest + glm::vec2(0, -50));
        Step();
        EXPECT_THAT(log.Errors(), IsEmpty());
        scene.Destroy(*joystickArea);
        Step();
    }
}

TEST_F(TouchControls, ARadiusInScreenWidthsIsMeasuredOnTheScreen) {
    // 0.1 of a 1080-pixel screen is 108 pixels; on this 540-pixel screen it is 54 pixels,
    // which are 108 of the canvas's reference pixels.
    auto& stick = MakeJoystick(0.1f);
    stick.radiusIsScreenPercent = true;
    joystickArea->SetActive(true);
    Step();
    EXPECT_NEAR(stick.Radius(), 108.0f, 1e-3f);
    Drag(Rest, Rest + glm::vec2(54, 0));
    ExpectNear(Stick(), {0.5f, 0}, "half the radius");
}

TEST_F(TouchControls, ASlingshotChargesOnADownwardPullAimedTheOtherWay) {
    struct Case {
        const char* name;
        glm::vec2 pull;
        glm::vec2 axis, knob;
    };
    const float R = 100.0f;
    const Case cases[] = {
        {"straight up charges nothing", {0, 150}, {0, 0}, {0, 0}},
        {"straight down by R", {0, -R}, {0, 1}, {0, -R}},
        {"down beyond R", {0, -3 * R}, {0, 1}, {0, -R}},
        {"down and right aims left", {60, -80}, {-0.6f, 0.8f}, {60, -80}},
        {"up and left keeps only the side", {-50, 40}, {0.5f, 0}, {-50, 0}},
    };
    for (const Case& c : cases) {
        MakeJoystick<UISlingshotJoystick>(R);
        joystickArea->SetActive(true);
        Step();
        Drag(Rest, Rest + c.pull);
        ExpectNear(Stick(), c.axis, c.name);
        ExpectNear(KnobAt(), Rest + c.knob, c.name);
        ExpectNear(RingAt(), Rest, c.name);
        scene.Destroy(*joystickArea);
        Step();
    }
}

TEST_F(TouchControls, ASlingshotLineRunsFromRingToKnobColouredByThePull) {
    engine::LogCapture log;
    auto& sling = MakeJoystick<UISlingshotJoystick>(100.0f);
    engine::SceneObject& lineObject = Part("Line", *joystickArea, 10);
    lineObject.GetComponent<engine::RectTransform>()->SetPosition({0, 0});
    auto* line = lineObject.AddComponent<engine::UILine>();
    line->points.resize(5);
    sling.lineRenderer = line;
    sling.lineMinColor = {0, 1, 0, 0.5f};
    sling.lineMaxColor = {1, 0, 0, 1};
    // The first enable resets the joystick before its values are looked up: nothing to write.
    joystickArea->SetActive(true);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_FALSE(line->Enabled());
    Step();

    Drag(Rest, Rest + glm::vec2(0, -50));
    ASSERT_TRUE(line->Enabled());
    ASSERT_EQ(line->points.size(), 5u);
    ExpectNear(line->points.front(), Rest, "from the ring");
    ExpectNear(line->points[2], Rest + glm::vec2(0, -25), "halfway");
    ExpectNear(line->points.back(), Rest + glm::vec2(0, -50), "to the knob");
    EXPECT_EQ(line->startColor, (engine::Color{0.5f, 0.5f, 0, 0.75f}));
    EXPECT_EQ(line->endColor, line->startColor);

    // Lifting hides it; disabling the slingshot lets go of the release button only.
    Up(Rest + glm::vec2(0, -50));
    Step();
    EXPECT_FALSE(line->Enabled());
    Drag(Rest, Rest + glm::vec2(0, -80));
    sling.SetEnabled(false);
    EXPECT_FALSE(Held());
    ExpectNear(Stick(), {0, 0.8f}, "the axis stays");
}

}  // namespace
}  // namespace virtual_input
