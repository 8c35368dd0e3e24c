// The level screens' component types, under the names the scene data uses.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace screens {

void RegisterScreensComponents(engine::ComponentRegistry& registry);
void RegisterScreensAssets(engine::DataAssetRegistry& registry);

}  // namespace screens
