// The virtual-input component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace virtual_input {

void RegisterVirtualInputComponents(engine::ComponentRegistry& registry);

}  // namespace virtual_input
