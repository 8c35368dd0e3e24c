// The level screens' component types, under the names the scene data uses (the looks, SceneLook,
// are registered with the chunk sets that carry them: level/RegisterLevelTypes).
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace screens {

void RegisterScreensComponents(engine::ComponentRegistry& registry);

}  // namespace screens
