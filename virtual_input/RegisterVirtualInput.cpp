#include "virtual_input/RegisterVirtualInput.h"

#include "virtual_input/AxisEventListener.h"
#include "virtual_input/ButtonEventListener.h"
#include "virtual_input/DualAxisEventListener.h"
#include "virtual_input/InputButtonSetter.h"
#include "virtual_input/VirtualAxisSetter.h"
#include "virtual_input/VirtualInputManager.h"

namespace virtual_input {

void RegisterVirtualInputComponents(engine::ComponentRegistry& registry) {
    registry.Register<VirtualInputManager>();
    registry.Register<AxisEventListener>();
    registry.Register<ButtonEventListener>();
    registry.Register<DualAxisEventListener>();
    registry.Register<InputButtonSetter>();
    registry.Register<VirtualAxisSetter>();
}

}  // namespace virtual_input
