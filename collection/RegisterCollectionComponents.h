// Registers the collection's components with content.
#pragma once

namespace engine {
class ComponentRegistry;
class DataAssetRegistry;
}

namespace collection {

void RegisterCollectionTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets);

}  // namespace collection
