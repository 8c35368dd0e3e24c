/*
 * Keeps a handler on the axis between enable and disable, the stored pointer telling whether there
 * is one to remove.
 */
#include "virtual_input/AxisEventListener.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

using AxisHandler = engine::BasicHandler<float>;

void AxisEventListener::OnEnable() {
    // Checked only here: a first listener added later waits for the next enable.
    if (!OnAxisChanged.HasListeners()) return;
    subscribed = VirtualInput::GetAxis(axisId);
    if (subscribed) subscribed->OnValueChanged.Add(AxisHandler::Of<&AxisEventListener::Forward>(this));
}

void AxisEventListener::OnDisable() {
    if (!subscribed) return;
    subscribed->OnValueChanged.RemoveLast(AxisHandler::Of<&AxisEventListener::Forward>(this));
    subscribed = nullptr;
}

}  // namespace virtual_input
