#include "virtual_input/ButtonEventListener.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

using ButtonHandler = engine::BasicHandler<bool>;

void ButtonEventListener::Start() {
    if (!OnButtonPressed.HasListeners()) return;
    subscribed = VirtualInput::GetButton(buttonId);
    if (subscribed) subscribed->OnValueChanged.Add(ButtonHandler::Of<&ButtonEventListener::Forward>(this));
}

void ButtonEventListener::OnDestroy() {
    // The handler would do nothing once this is gone; dropping it keeps the button's list short.
    if (subscribed) subscribed->OnValueChanged.RemoveLast(ButtonHandler::Of<&ButtonEventListener::Forward>(this));
    subscribed = nullptr;
}

}  // namespace virtual_input
