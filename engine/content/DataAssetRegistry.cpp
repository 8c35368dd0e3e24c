/*
 * Keeps what sets value types apart: a shorthand table from key and value to type name, and a
 * check per type. AddValueType fills both; the other lookups only read them, and content loading
 * uses them to find an inline asset's type and to check its values.
 */
#include "engine/content/DataAssetRegistry.h"

#include "engine/core/Log.h"

namespace engine {

DataAssetRegistry& DataAssetRegistry::Global() {
    // Created on the first call, so it is ready even for registrations made during static
    // initialisation.
    static DataAssetRegistry registry;
    return registry;
}

void DataAssetRegistry::AddValueType(std::string type, Shorthand shorthand, ValueCheck check) {
    if (!shorthand.key.empty()) {
        auto& values = shorthands[shorthand.key];
        // The first type to claim a shorthand keeps it; a later one still gets its check
        // registered below.
        if (const auto it = values.find(shorthand.value); it != values.end()) {
            Log::Error("Shorthand \"" + shorthand.key + "\": \"" + shorthand.value + "\" already stands for " +
                       it->second + "; " + type + " keeps only its own name");
        } else {
            values.emplace(shorthand.value, type);
        }
    }
    valueChecks.emplace(std::move(type), std::move(check));
}

void DataAssetRegistry::CheckValues(std::string_view type, DataAsset& asset, FieldProblems& problems) const {
    const auto it = valueChecks.find(type);
    // A type may be registered with an empty check, and calling an empty std::function would
    // throw.
    if (it != valueChecks.end() && it->second) it->second(asset, problems);
}

std::vector<std::string> DataAssetRegistry::ShorthandKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : shorthands) keys.push_back(entry.first);
    return keys;
}

const std::string* DataAssetRegistry::ShorthandType(std::string_view key, std::string_view value) const {
    const auto values = shorthands.find(key);
    if (values == shorthands.end()) return nullptr;
    const auto it = values->second.find(value);
    // Points into the registry's own table, not to a copy.
    return it == values->second.end() ? nullptr : &it->second;
}

std::vector<std::string> DataAssetRegistry::ShorthandValues(std::string_view key) const {
    std::vector<std::string> list;
    if (const auto values = shorthands.find(key); values != shorthands.end())
        for (const auto& entry : values->second) list.push_back(entry.first);
    return list;
}

}  // namespace engine
