// The physics component and data asset types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterPhysicsAssets(DataAssetRegistry& registry);

}  // namespace engine
