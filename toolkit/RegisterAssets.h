// The toolkit's data asset types, under the names the content uses.
#pragma once

#include "engine/content/DataAssetRegistry.h"

namespace toolkit {

void RegisterToolkitAssets(engine::DataAssetRegistry& registry);

}  // namespace toolkit
