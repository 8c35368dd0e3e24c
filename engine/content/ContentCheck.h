// The content check behind `downrush --check-content [DIR]`: loads every JSON file under the
// directory with every registered component and data asset type, prints one line per problem
// ("<file>: <json path>: <message>") and returns 1, or prints "N templates, M assets" and
// returns 0. The app registers the game's types first; the check takes the registries as filled.
#pragma once

#include <ostream>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

// An empty `directory` is found as FindContentDirectory finds it.
int RunContentCheck(const std::string& directory, std::ostream& out,
                    const ComponentRegistry& components = ComponentRegistry::Global(),
                    const DataAssetRegistry& assets = DataAssetRegistry::Global());

}  // namespace engine
