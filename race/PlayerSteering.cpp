#include "race/PlayerSteering.h"

#include <algorithm>

#include "race/SteeringChoice.h"
#include "toolkit/InputInterface.h"
#include "toolkit/Modules.h"
#include "virtual_input/VirtualInput.h"

namespace race {

SteeringSample PlayerSteering::Read() {
    SteeringSample sample;
    if (SteeringChoice::JoystickSteering()) {
        // Looked up once: a scene without the joystick says so once in the log.
        if (!lookedUp) {
            lookedUp = true;
            axis = virtual_input::VirtualInput::GetDualAxis(JoystickAxisId);
            button = virtual_input::VirtualInput::GetButton(JoystickButtonId);
        }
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
