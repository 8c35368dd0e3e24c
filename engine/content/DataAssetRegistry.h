// Every data asset type content may name ({"asset": "LevelChunksSet"}), by name.
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class DataAssetRegistry final : public TypeRegistry<DataAsset> {
public:
    DataAssetRegistry() : TypeRegistry("data asset type") {}
    static DataAssetRegistry& Global();
};

}  // namespace engine
