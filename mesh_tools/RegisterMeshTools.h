// Registers the shape library's data asset types, with their content shorthands
// ({"shape": "ramp", ...}).
#pragma once

#include "engine/content/DataAssetRegistry.h"

namespace mesh_tools {

void RegisterMeshToolsAssets(engine::DataAssetRegistry& registry);

}  // namespace mesh_tools
