// The level screens' component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace screens {

void RegisterScreensComponents(engine::ComponentRegistry& registry);

}  // namespace screens
