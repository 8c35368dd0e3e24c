// Every data asset type content may name ({"asset": "LevelChunksSet"}), by name.
//
// Value types are data assets that are nothing but their fields (a mesh made from shape
// parameters). For them:
//  - identical inline copies (the same type and the same field values once checked, defaults
//    included) load once and are shared;
//  - a shorthand lets content write one inline without naming its type:
//    RegisterValue<RampShape>({"shape", "ramp"}) makes {"shape": "ramp", "length": 20} stand
//    for {"asset": "RampShape", "length": 20};
//  - T::CheckValues(FieldProblems&), when T declares it, runs once the fields are set, in asset
//    files and inline alike: it reports values that are well-formed but wrong, and repairs them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldProblems.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/DataAsset.h"

namespace engine {

class DataAssetRegistry final : public TypeRegistry<DataAsset> {
public:
    struct Shorthand {
        std::string key;    // "shape"
        std::string value;  // "ramp"
    };
    using ValueCheck = std::function<void(DataAsset&, FieldProblems&)>;

    DataAssetRegistry() : TypeRegistry("data asset type") {}
    static DataAssetRegistry& Global();

    template <DeclaresTypeName T>
    void RegisterValue(Shorthand shorthand = {}) {
        Register<T>();
        ValueCheck check;
        if constexpr (requires(T& asset, FieldProblems& problems) { asset.CheckValues(problems); })
            check = [](DataAsset& asset, FieldProblems& problems) { static_cast<T&>(asset).CheckValues(problems); };
        AddValueType(std::string(T::StaticTypeName), std::move(shorthand), std::move(check));
    }

    bool IsValueType(std::string_view type) const { return valueChecks.find(type) != valueChecks.end(); }
    // Reports the values of a value asset that are wrong (nothing for other types).
    void CheckValues(std::string_view type, DataAsset& asset, FieldProblems& problems) const;

    // The keys shorthands use ("shape"), each once, sorted.
    std::vector<std::string> ShorthandKeys() const;
    // The type `key` = `value` stands for; null when none.
    const std::string* ShorthandType(std::string_view key, std::string_view value) const;
    // The values `key` takes, sorted.
    std::vector<std::string> ShorthandValues(std::string_view key) const;

private:
    void AddValueType(std::string type, Shorthand shorthand, ValueCheck check);

    std::map<std::string, ValueCheck, std::less<>> valueChecks;
    // key → value → type
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> shorthands;
};

}  // namespace engine
