/*
 * Passes button states on to a virtual button found once.
 */
#include "virtual_input/InputButtonSetter.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void InputButtonSetter::LookUp() {
    if (lookedUp) return;
    // Set even if no button is found, so the look-up is not repeated.
    lookedUp = true;
    m_virtualButton = VirtualInput::GetButton(m_buttonId);
}

void InputButtonSetter::Start() { LookUp(); }

void InputButtonSetter::SetButtonState(bool state) {
    LookUp();
    if (m_virtualButton) m_virtualButton->SetValue(state);
}

}  // namespace virtual_input
