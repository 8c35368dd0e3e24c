// Type name → factory, for every data asset type content may name ({"asset": "LevelChunksSet"}).
// The same kind of registry as ComponentRegistry: gameplay folders register their types
// explicitly at start-up, so nothing depends on static initialisation order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"

namespace engine {

class DataAssetRegistry {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    static DataAssetRegistry& Global();

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A second registration under the same name replaces nothing and reports an error.
    void Add(std::string name, Factory factory);

    std::unique_ptr<DataAsset> Create(std::string_view name) const;  // null when unknown
    bool Has(std::string_view name) const;
    // The factory registered under `name`; null when unknown. Stays valid while the registry lives.
    const Factory* FindFactory(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine
