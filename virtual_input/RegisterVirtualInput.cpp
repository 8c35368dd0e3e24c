/*
 * Enters the virtual-input components in the engine's registry, one call per type.
 */
#include "virtual_input/RegisterVirtualInput.h"

#include "virtual_input/AxisEventListener.h"
#include "virtual_input/ButtonEventListener.h"
#include "virtual_input/DualAxisEventListener.h"
#include "virtual_input/InputButtonSetter.h"
#include "virtual_input/UIHoldButton.h"
#include "virtual_input/UIInputButtonListener.h"
#include "virtual_input/UIJoystick.h"
#include "virtual_input/UISlingshotJoystick.h"
#include "virtual_input/VirtualAxisSetter.h"
#include "virtual_input/VirtualInputManager.h"

namespace virtual_input {

// Register receives only the type, so the name used in scene data has to come from the type
// itself. A new component needs both its include above and a line here.
void RegisterVirtualInputComponents(engine::ComponentRegistry& registry) {
    registry.Register<VirtualInputManager>();
    registry.Register<AxisEventListener>();
    registry.Register<ButtonEventListener>();
    registry.Register<DualAxisEventListener>();
    registry.Register<InputButtonSetter>();
    registry.Register<VirtualAxisSetter>();
    registry.Register<UIHoldButton>();
    registry.Register<UIInputButtonListener>();
    registry.Register<UIJoystick>();
    registry.Register<UISlingshotJoystick>();
}

}  // namespace virtual_input
