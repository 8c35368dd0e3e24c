/*
 * Keeps a switch's state and its checkmark in step, updating both before any listener hears of a
 * change.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
    listeners.Invoke(isOn);
}

// Redraws even when the value is unchanged.
void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn);
}

}  // namespace engine
