// The content check behind `downrush --check-content [DIR]`, and the loading the game itself
// does, so that the two always agree: the check passes exactly when the game would start.
// Every JSON file under the directory is loaded with every registered component and data
// asset type; every folder must be readable, and every template the caller requires (the
// game's "scene") must be there. The app registers the game's types first; the check takes
// the registries as filled.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

struct CheckedContent {
    std::unique_ptr<ContentLibrary> library;  // null when there is any problem
    std::string directory;                    // where it was looked for; empty when none was found
    std::vector<std::string> problems;        // one line each: "<file>: <json path>: <message>"
};

// `directory` is found (or, when given, checked) as FindContentDirectory does. `required` are
// template ids the caller cannot do without.
CheckedContent LoadCheckedContent(const std::string& directory, const std::vector<std::string>& required,
                                  const ComponentRegistry& components = ComponentRegistry::Global(),
                                  const DataAssetRegistry& assets = DataAssetRegistry::Global());

// Prints one line per problem and returns 1, or prints "N templates, M assets" and returns 0.
int RunContentCheck(const std::string& directory, std::ostream& out,
                    const ComponentRegistry& components = ComponentRegistry::Global(),
                    const DataAssetRegistry& assets = DataAssetRegistry::Global(),
                    const std::vector<std::string>& required = {});

}  // namespace engine
