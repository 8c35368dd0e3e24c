/*
 * Runs both listener lists per click; only the pointer path checks IsInteractable().
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    onClick.Invoke();
    listeners.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click();
}

}  // namespace engine
