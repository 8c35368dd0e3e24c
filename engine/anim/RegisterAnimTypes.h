// The animation types, under the names content uses.
#pragma once

namespace engine {

class ComponentRegistry;
class DataAssetRegistry;

void RegisterAnimTypes(ComponentRegistry& components, DataAssetRegistry& assets);

}  // namespace engine
