// Touch input through the real path: platform events into the scene's input, sampled by
// EasyInputSetup every frame; the interface's ray test keeps touches on buttons (objects on
// the "UI" layer) from steering.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "tests/engine/ui/UITestKit.h"
#include "toolkit/EasyInput.h"
#include "toolkit/EasyInputSetup.h"
#include "toolkit/Modules.h"
#include "toolkit/PointerOverUI.h"

namespace toolkit {
namespace {

class PointerInputTest : public engine::testing::UITest {
protected:
    PointerInputTest() {
        Modules::ResetForTests();
        setup = scene.CreateObject("Input").AddComponent<EasyInputSetup>();
        setup->Initialize();
        input = setup->Input();
        // A button in the top left (interface elements go on the UI layer by themselves), and
        // a panel someone moved to another layer.
        Panel("Button", *root, {0.0f, 1600.0f}, {400.0f, 1900.0f});
        Panel("Backdrop", *root, {600.0f, 1600.0f}, {1000.0f, 1900.0f}).SetLayer(1);
    }
    ~PointerInputTest() override { Modules::ResetForTests(); }
    void Key(engine::Key key, bool down) {
        engine::PlatformEvent event;
        event.type = down ? engine::PlatformEventType::KeyDown : engine::PlatformEventType::KeyUp;
        event.key = key;
        Send(event);
    }

    EasyInputSetup* setup = nullptr;
    EasyInput* input = nullptr;
};

TEST_F(PointerInputTest, ADragSteersByAThirdOfTheShorterSide) {
    Down({540.0f, 600.0f});
    Step();
    EXPECT_TRUE(input->Touched());
    EXPECT_TRUE(input->Touching());
    // 180 screen pixels (360 reference pixels) to the right on a 540-wide screen.
    MoveTo({900.0f, 600.0f});
    Step();
    EXPECT_FLOAT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw).x, 1.0f);
    Up({900.0f, 600.0f});
    Step();
    EXPECT_TRUE(input->Released());
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f));
}

TEST_F(PointerInputTest, ATouchThatBeginsOnAButtonNeitherStartsNorSteers) {
    Down({200.0f, 1700.0f});
    Step();
    EXPECT_TRUE(PointerOverUI::IsPointerOverUIElement());
    EXPECT_FALSE(input->Touched() || input->Touching());
    MoveTo({700.0f, 600.0f});
    Step();
    EXPECT_FALSE(input->Touching());
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f));
    Up({700.0f, 600.0f});
    Step();
    EXPECT_FALSE(input->Released());

    // Something under the finger that is not on the UI layer does not count.
    Down({800.0f, 1700.0f});
    Step();
    EXPECT_FALSE(PointerOverUI::GetEventSystemRaycastResults().empty());
    EXPECT_FALSE(PointerOverUI::IsPointerOverUIElement());
    EXPECT_TRUE(input->Touched());
}

TEST_F(PointerInputTest, ArrowKeysSteerWithoutATouch) {
    Key(engine::Key::Right, true);
    Step();
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(9.0f, 0.0f));
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::NormalizePerAxis), glm::vec2(1.0f, 0.0f));
    Key(engine::Key::Right, false);
    Key(engine::Key::Down, true);
    Step();
    EXPECT_EQ(input->SwipeStickValues(SwipeStickOptions::Raw), glm::vec2(0.0f, -9.0f));
}

}  // namespace
}  // namespace toolkit
