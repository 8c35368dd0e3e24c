// The physics component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
