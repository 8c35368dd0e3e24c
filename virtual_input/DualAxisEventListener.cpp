/*
 * Puts up to two handlers on one dual axis while enabled, one passing the whole vector on and one
 * splitting it into x and y.
 */
#include "virtual_input/DualAxisEventListener.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

using DualAxisHandler = engine::BasicHandler<glm::vec2>;

void DualAxisEventListener::OnEnable() {
    axis = VirtualInput::GetDualAxis(axisId);
    if (!axis) return;
    if (OnAxisChanged.HasListeners())
        axis->OnValueChanged.Add(DualAxisHandler::Of<&DualAxisEventListener::Forward>(this));
    if (OnXChanged.HasListeners() || OnYChanged.HasListeners())
        axis->OnValueChanged.Add(DualAxisHandler::Of<&DualAxisEventListener::OnAxisChange>(this));
}

void DualAxisEventListener::OnDisable() {
    if (!axis) return;
    // Both removals are tried without asking which handlers were added, so RemoveLast has to
    // accept one that is not in the list.
    axis->OnValueChanged.RemoveLast(DualAxisHandler::Of<&DualAxisEventListener::Forward>(this));
    axis->OnValueChanged.RemoveLast(DualAxisHandler::Of<&DualAxisEventListener::OnAxisChange>(this));
}

void DualAxisEventListener::OnAxisChange(glm::vec2 value) {
    OnXChanged.Invoke(value.x);
    OnYChanged.Invoke(value.y);
}

}  // namespace virtual_input
