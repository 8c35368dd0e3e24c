#include "toolkit/EasyInputSetup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "toolkit/EasyInput.h"
#include "toolkit/Modules.h"
#include "toolkit/PointerOverUI.h"

namespace toolkit {
namespace {

// −3, 0 or +3 for a pair of opposite arrow keys; both held cancel out.
float ArrowAxis(bool negative, bool positive) { return (positive ? 3.0f : 0.0f) - (negative ? 3.0f : 0.0f); }

}  // namespace

void EasyInputSetup::Initialization() {
    auto module = std::make_unique<EasyInput>();
    input = module.get();
    Modules::Register<InputInterface>(module.get());
    Modules::Adopt(std::move(module));
}

void EasyInputSetup::Update() {
    const engine::PointerState& pointer = engine::Input::Primary();
    PointerFrame frame;
    frame.position = {pointer.position, 0.0f};
    frame.down = pointer.pressedThisFrame;
    frame.held = pointer.held;
    frame.up = pointer.releasedThisFrame;
    // Only a touch that begins asks the ray test: the answer counts in no other frame, and
    // the test is not free.
    // A press the interface took this frame counts as over it even when what it hit is gone
    // (a quick tap that closed a screen): no tap a screen takes starts or steers the race.
    const engine::UISystem* ui = engine::UISystem::Find(GetScene());
    engine::SceneObject* pressed = ui && frame.down ? ui->PressedThisFrame(pointer.id) : nullptr;
    const engine::UIRaycastHit taken{pressed, nullptr, nullptr};
    frame.overUI = frame.down && ((pressed && PointerOverUI::IsPointerOverUIElement(std::span(&taken, 1))) ||
                                  PointerOverUI::IsPointerOverUIElement());
    frame.screenSize = engine::Input::ScreenSize();
    frame.left = engine::Input::KeyHeld(engine::Key::Left);
    frame.right = engine::Input::KeyHeld(engine::Key::Right);
    frame.upArrow = engine::Input::KeyHeld(engine::Key::Up);
    frame.downArrow = engine::Input::KeyHeld(engine::Key::Down);
    Feed(frame);
}

void EasyInputSetup::Feed(const PointerFrame& frame) {
    if (!input) return;
    const glm::vec3 p = frame.position;
    const float s = std::min(frame.screenSize.x, frame.screenSize.y);

    if (frame.down) {
        prevPositionAvailable = false;
        touchStartPosition = p;
    }
    const bool touchedNow = frame.down && !frame.overUI;
    const bool active = touchedNow || wasPressed;
    wasPressed = active;

    bool releasedNow = false;
    if (frame.up) {
        wasPressed = false;
        if (active) {
            input->SetSwipeStickValues(0.0f, 0.0f);
            releasedNow = true;
        }
    }
    const bool touching = frame.held && active;
    input->SetTouch(touchedNow, touching, releasedNow);

    const float keysX = ArrowAxis(frame.left, frame.right);
    const float keysY = ArrowAxis(frame.downArrow, frame.upArrow);
    if (touching && prevPositionAvailable && s > 0.0f) {
        // A drag frame: movement since the last frame, and the stick from where the touch began.
        input->SetDeltas((p.x - prevPosition.x) / s, (p.y - prevPosition.y) / s);
        const float x = p.x - touchStartPosition.x + keysX;
        const float y = p.y - touchStartPosition.y + keysY;
        input->SetSwipeStickValues(x / s * 3.0f, y / s * 3.0f);
    } else {
        // No touch, or its first frame: the keys alone, 9 on an axis for one arrow.
        input->SetDeltas(0.0f, 0.0f);
        input->SetSwipeStickValues(keysX * 3.0f, keysY * 3.0f);
    }
    prevPositionAvailable = true;
    prevPosition = p;
}

}  // namespace toolkit
