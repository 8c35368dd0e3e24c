// EasyInputSetup: creates the EasyInput module (registered as InputInterface) in the
// bootstrap's module pass, needing nothing else; then, every frame, before any other Update,
// it samples the primary pointer (first touch or left mouse button, engine::Input), the
// arrow keys and, when a touch begins, the interface's ray test (PointerOverUI), and turns
// them (Feed) into the module's state: whether a touch began, is held or ended, the finger's
// movement since the last frame and the swipe stick — the drag from where the touch began, 1
// per third of the shorter screen side. A touch that begins over the user interface is
// ignored for its whole life.
#pragma once

#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/TypeName.h"
#include "toolkit/ModuleSetupBase.h"

namespace toolkit {

class EasyInput;

// What one frame of sampling reads from the platform. Positions are screen pixels, x to the
// right and y upwards.
struct PointerFrame {
    glm::vec3 position{0.0f};
    bool down = false;  // pressed this frame
    bool held = false;  // pressed now
    bool up = false;    // released this frame
    bool overUI = false;
    glm::vec2 screenSize{0.0f};
    bool left = false, right = false, upArrow = false, downArrow = false;
};

class EasyInputSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(EasyInputSetup)

    // Right after the bootstrap: readers see this frame's values.
    static constexpr int Order = std::numeric_limits<int>::min() + 1;
    int ExecutionOrder() const override { return Order; }

    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;
    void Update() override;

    // One frame of sampling, from what the platform reported (Update's sample, or a test's).
    void Feed(const PointerFrame& frame);

    EasyInput* Input() const { return input; }

private:
    EasyInput* input = nullptr;
    bool prevPositionAvailable = false;
    glm::vec3 prevPosition{0.0f};
    bool wasPressed = false;  // the current touch began outside the user interface
    glm::vec3 touchStartPosition{0.0f};
};

}  // namespace toolkit
