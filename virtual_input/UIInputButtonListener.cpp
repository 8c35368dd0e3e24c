/*
 * Lets one finger at a time own a virtual button, from its press until it lifts or the component
 * is disabled, both of which end in Release.
 */
#include "virtual_input/UIInputButtonListener.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void UIInputButtonListener::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    virtualButton = VirtualInput::GetButton(buttonId);
}

void UIInputButtonListener::Start() { LookUp(); }

void UIInputButtonListener::OnPointerDown(const engine::PointerEvent& event) {
    if (touching) return;
    LookUp();
    touching = true;
    currentPointerId = event.pointerId;
    // A button already true through another writer gets no second write.
    if (virtualButton && !virtualButton->Value()) virtualButton->SetValue(true);
}

void UIInputButtonListener::OnPointerUp(const engine::PointerEvent& event) {
    // While finger 1 holds, finger 2 lifting fails the id test and the button stays down.
    if (touching && event.pointerId == currentPointerId) Release();
}

void UIInputButtonListener::OnDisable() {
    if (touching) Release();
}

void UIInputButtonListener::Release() {
    if (virtualButton && virtualButton->Value()) virtualButton->SetValue(false);
    // Cleared even when the button needed no write; otherwise later presses would be ignored.
    touching = false;
}

}  // namespace virtual_input
