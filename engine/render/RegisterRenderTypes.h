// The rendering component and asset types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

void RegisterRenderTypes(ComponentRegistry& components, DataAssetRegistry& assets);

}  // namespace engine
