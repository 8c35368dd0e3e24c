// The toolkit's component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace toolkit {

void RegisterToolkitComponents(engine::ComponentRegistry& registry);

}  // namespace toolkit
