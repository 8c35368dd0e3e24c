// DataAsset: the base of authored data objects (chunk sets, states, conditions, timers).
//
// A data asset is loaded by a ContentLibrary from one content file ({"asset": "Type", ...}, see
// docs/content.md) or written inline in a field of another file, and lives as long as that
// library. Its fields are declared once in Reflect, like a component's. Loading creates the
// asset with its registered factory (DataAssetRegistry), sets every authored field with the
// references to other assets and templates resolved, then, once the whole library is loaded,
// calls OnLoaded on every asset in id order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflector;

// A problem an asset met reading the files its fields name: the field ("file") and what is
// wrong, naming the file ("content/audio/coin.ogg cannot be used: ...").
struct AssetFileProblem {
    std::string field;
    std::string message;
};

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset();
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    // The type's name as content and logs know it (by default the class name).
    virtual std::string TypeName() const;
    // Declares the authored fields once; content loading and the tuning panel use it.
    virtual void Reflect(Reflector&) {}
    // Reads the files beside the content that its fields name (a clip's sound), once its fields
    // are set and before OnLoaded. `contentFile` is the file the asset is written in; relative
    // names resolve against its folder. The problems become content errors of that file.
    virtual std::vector<AssetFileProblem> ReadFiles(std::string_view /*contentFile*/) { return {}; }
    // Runs once, after every asset and template of the library is loaded.
    virtual void OnLoaded() {}

    // The id it was loaded under ("sets/basic"; inline assets "<file id>#<JSON path>").
    const std::string& Id() const { return id; }

private:
    friend class ContentLoader;
    std::string id;
};

}  // namespace engine
