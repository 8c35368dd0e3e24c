/*
 * Writes the given state to a button found once by id.
 */
#include "virtual_input/InputButtonSetter.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void InputButtonSetter::LookUp() {
    if (lookedUp) return;
    // Set even when no button is found, so a failed look-up is not retried.
    lookedUp = true;
    virtualButton = VirtualInput::GetButton(buttonId);
}

void InputButtonSetter::Start() { LookUp(); }

void InputButtonSetter::SetButtonState(bool state) {
    LookUp();
    if (virtualButton) virtualButton->SetValue(state);
}

}  // namespace virtual_input
