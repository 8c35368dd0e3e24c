/*
 * Turns pointer events into a held button and a growing axis value, with m_pressed telling Update
 * when to count.
 */
#include "virtual_input/UIHoldButton.h"

#include "engine/core/Time.h"
#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void UIHoldButton::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    if (!releaseButtonId.empty()) m_releaseButton = VirtualInput::GetButton(releaseButtonId);
    if (!holdAxisId.empty()) m_holdAxis = VirtualInput::GetAxis(holdAxisId);
}

void UIHoldButton::SetRelease(bool value) {
    if (m_releaseButton) m_releaseButton->SetValue(value);
}

void UIHoldButton::Start() { LookUp(); }

void UIHoldButton::OnEnable() {
    // The first enable comes before the look-up: nothing to write yet.
    SetRelease(false);
    m_pressed = false;
}

void UIHoldButton::Update() {
    if (!m_pressed || !m_holdAxis) return;
    const float dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // Adds to the axis's current value: three frames of 0.02 s from 0 give 0.06.
    m_holdAxis->SetValue(m_holdAxis->Value() + dt);
}

void UIHoldButton::OnPointerDown(const engine::PointerEvent&) {
    LookUp();
    m_pressed = true;
    SetRelease(true);
}

// The event's pointer is not examined, so any finger's lift reported here ends the hold and resets
// the count.
void UIHoldButton::OnPointerUp(const engine::PointerEvent&) {
    LookUp();
    m_pressed = false;
    SetRelease(false);
    if (m_holdAxis) m_holdAxis->SetValue(0.0f);
}

}  // namespace virtual_input
