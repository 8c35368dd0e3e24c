/*
 * Gives one steering sample from either the on-screen joystick or the swipe input, whichever
 * SteeringChoice selects at that moment. The joystick controls are looked up on first use and
 * kept.
 */
#include "race/PlayerSteering.h"

#include <algorithm>

#include "race/SteeringChoice.h"
#include "toolkit/InputInterface.h"
#include "toolkit/Modules.h"
#include "virtual_input/VirtualInput.h"

namespace race {

void PlayerSteering::LookUp() {
    // Once: a scene without the joystick says so once in the log.
    if (lookedUp) return;
    lookedUp = true;
    axis = virtual_input::VirtualInput::GetDualAxis(JoystickAxisId);
    button = virtual_input::VirtualInput::GetButton(JoystickButtonId);
}

// True only on the call where the button goes down: held states no, yes, yes, no give no, yes, no,
// no. Swipe steering reads as not held, which also resets wasHeld.
bool PlayerSteering::JoystickPressed() {
    bool held = false;
    if (SteeringChoice::JoystickSteering()) {
        LookUp();
        held = button && button->Value();
    }
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

SteeringSample PlayerSteering::Read() {
    SteeringSample sample;
    if (SteeringChoice::JoystickSteering()) {
        LookUp();
        // Each axis is limited separately, so (1.4, 0.5) becomes (1, 0.5).
        if (axis) sample.stick = glm::clamp(axis->Value(), glm::vec2(-1.0f), glm::vec2(1.0f));
        if (button) sample.held = button->Value();
        return sample;
    }
    if (toolkit::InputInterface* input = toolkit::Modules::Input()) {
        sample.stick = input->SwipeStickValues(toolkit::SwipeStickOptions::NormalizePerAxis);
        sample.held = input->Touching();
    }
    return sample;
}

}  // namespace race
