// The hazards' component types, under the names content uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace hazards {

void RegisterHazardsComponents(engine::ComponentRegistry& registry);

}  // namespace hazards
