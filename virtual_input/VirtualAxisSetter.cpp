/*
 * Writes whole numbers to a float axis found once by id.
 */
#include "virtual_input/VirtualAxisSetter.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void VirtualAxisSetter::LookUp() {
    if (lookedUp) return;
    lookedUp = true;
    axis = VirtualInput::GetAxis(axisId);
}

void VirtualAxisSetter::Start() { LookUp(); }

void VirtualAxisSetter::SetAxis(int32_t val) {
    LookUp();
    // Whole numbers up to 16777216 either side of zero convert exactly; larger ones may be
    // rounded.
    if (axis) axis->SetValue(static_cast<float>(val));
}

}  // namespace virtual_input
