#include "engine/content/DataAssetRegistry.h"

namespace engine {

DataAssetRegistry& DataAssetRegistry::Global() {
    static DataAssetRegistry registry;
    return registry;
}

}  // namespace engine
