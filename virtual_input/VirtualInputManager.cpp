/*
 * Feeds three lists of ids to the registry with its default initial values; an id repeated within
 * a list has no further effect.
 */
#include "virtual_input/VirtualInputManager.h"

#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void VirtualInputManager::Awake() {
    for (const std::string& id : axis) VirtualInput::RegisterAxis(id);
    for (const std::string& id : dualAxis) VirtualInput::RegisterDualAxis(id);
    for (const std::string& id : buttons) VirtualInput::RegisterButton(id);
}

}  // namespace virtual_input
