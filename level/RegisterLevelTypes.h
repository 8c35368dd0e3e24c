// The course's component and data asset types, under the names content uses.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace level {

void RegisterLevelTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets);

}  // namespace level
