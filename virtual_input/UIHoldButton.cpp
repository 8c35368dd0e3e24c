/*
 * Turns presses into a held button and a count of seconds on an axis, both reached through
 * pointers that are null until the single look-up and stay null for an empty id.
 */
#include "virtual_input/UIHoldButton.h"

#include "engine/core/Time.h"
#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void UIHoldButton::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    if (!releaseButtonId.empty()) releaseButton = VirtualInput::GetButton(releaseButtonId);
    if (!holdAxisId.empty()) holdAxis = VirtualInput::GetAxis(holdAxisId);
}

void UIHoldButton::SetRelease(bool value) {
    if (releaseButton) releaseButton->SetValue(value);
}

void UIHoldButton::Start() { LookUp(); }

void UIHoldButton::OnEnable() {
    // The first enable comes before the look-up: nothing to write yet.
    SetRelease(false);
    pressed = false;
}

void UIHoldButton::Update() {
    if (!pressed || !holdAxis) return;
    const float dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // Adds to the axis's own value, not a private count, so a value written elsewhere is carried
    // on: from 0, three frames of 0.02 s give 0.06.
    holdAxis->SetValue(holdAxis->Value() + dt);
}

void UIHoldButton::OnPointerDown(const engine::PointerEvent&) {
    LookUp();
    pressed = true;
    SetRelease(true);
}

void UIHoldButton::OnPointerUp(const engine::PointerEvent&) {
    LookUp();
    pressed = false;
    SetRelease(false);
    if (holdAxis) holdAxis->SetValue(0.0f);
}

}  // namespace virtual_input
