// The user interface's components and assets, for content.
#pragma once

namespace engine {

class ComponentRegistry;
class DataAssetRegistry;

void RegisterUITypes(ComponentRegistry& components, DataAssetRegistry& assets);

}  // namespace engine
