#include "engine/content/DataAssetRegistry.h"

#include "engine/core/Log.h"

namespace engine {

DataAssetRegistry& DataAssetRegistry::Global() {
    static DataAssetRegistry registry;
    return registry;
}

void DataAssetRegistry::Add(std::string name, Factory factory) {
    if (name.empty() || !factory) {
        Log::Error("A data asset type needs a name and a factory to be registered");
        return;
    }
    if (factories.contains(name)) {
        Log::Error("Data asset type \"" + name + "\" is registered twice; the first registration stays");
        return;
    }
    factories.emplace(std::move(name), std::move(factory));
}

std::unique_ptr<DataAsset> DataAssetRegistry::Create(std::string_view name) const {
    const auto it = factories.find(name);
    return it == factories.end() ? nullptr : it->second();
}

bool DataAssetRegistry::Has(std::string_view name) const { return factories.find(name) != factories.end(); }

const DataAssetRegistry::Factory* DataAssetRegistry::FindFactory(std::string_view name) const {
    const auto it = factories.find(name);
    return it == factories.end() ? nullptr : &it->second;
}

std::vector<std::string> DataAssetRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(factories.size());
    for (const auto& [name, factory] : factories) names.push_back(name);
    return names;
}

}  // namespace engine
