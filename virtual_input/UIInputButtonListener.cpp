/*
 * Ties a virtual button to one pointer id from press to release.
 */
#include "virtual_input/UIInputButtonListener.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void UIInputButtonListener::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    m_virtualButton = VirtualInput::GetButton(m_buttonId);
}

void UIInputButtonListener::Start() { LookUp(); }

void UIInputButtonListener::OnPointerDown(const engine::PointerEvent& event) {
    if (touching) return;
    LookUp();
    touching = true;
    currentPointerId = event.pointerId;
    // Written only if the value differs, so a button already down gets no second write.
    if (m_virtualButton && !m_virtualButton->Value()) m_virtualButton->SetValue(true);
}

void UIInputButtonListener::OnPointerUp(const engine::PointerEvent& event) {
    // If finger 0 holds the element, finger 1 lifting is ignored.
    if (touching && event.pointerId == currentPointerId) Release();
}

// Ends the hold without waiting for a pointer-up.
void UIInputButtonListener::OnDisable() {
    if (touching) Release();
}

void UIInputButtonListener::Release() {
    if (m_virtualButton && m_virtualButton->Value()) m_virtualButton->SetValue(false);
    touching = false;
}

}  // namespace virtual_input
