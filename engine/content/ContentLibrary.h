// ContentLibrary: the authored content of the game, loaded from a directory of JSON files
// (format: docs/content.md) into checked object templates and data assets.
//
// Every *.json file below the directory is one template ({"root": {...}}) or one data asset
// ({"asset": "Type", ...}); its id is its path below the directory without ".json"
// ("chunks/ramp"), and content refers to it as "@chunks/ramp". Loading reads every file,
// checks everything and collects every problem (Errors()); it never stops at the first one
// and never crashes on bad content: a broken value leaves its field at the default, a
// broken reference leaves it empty, an unknown component is left out.
//
// The library owns its templates and assets; keep it alive while anything made from it is.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/core/DataAsset.h"
#include "engine/content/DataAssetRegistry.h"
#include "engine/content/ObjectTemplate.h"

namespace engine {

// One content file's text, for loading from memory; `file` names it in messages.
struct ContentSource {
    std::string id;    // "chunks/ramp"
    std::string file;  // "content/chunks/ramp.json"
    std::string text;
};

// Every *.json file below `directory`, sorted by id; the files are named `directory`/<path>.
// Problems reading them (a missing directory, a folder or file that cannot be read) go to
// `errors`: nothing below the directory is skipped in silence.
std::vector<ContentSource> ReadContentDirectory(const std::string& directory, std::vector<ContentError>& errors);

class ContentLibrary {
public:
    // The registries name every component and data asset type content may use; they must
    // outlive the loading (templates keep copies of the factories).
    explicit ContentLibrary(const ComponentRegistry& components = ComponentRegistry::Global(),
                            const DataAssetRegistry& assets = DataAssetRegistry::Global());
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Loads once: every *.json file below `directory`, or the given sources. True when no
    // problem was found.
    bool LoadDirectory(const std::string& directory);
    bool Load(std::vector<ContentSource> sources);

    // By id, with or without the leading "@"; null when there is none.
    const ObjectTemplate* FindTemplate(std::string_view id) const;
    DataAsset* FindAsset(std::string_view id) const;
    template <class T>
    T* FindAsset(std::string_view id) const {
        return dynamic_cast<T*>(FindAsset(id));
    }

    const std::vector<ContentError>& Errors() const { return errors; }
    // Ids of the template files and of the asset files (inline assets not included), sorted.
    std::vector<std::string> TemplateIds() const;
    std::vector<std::string> AssetIds() const;
    size_t TemplateCount() const;
    size_t AssetCount() const;

private:
    friend class ContentLoader;
    struct Entries;

    const ComponentRegistry& componentTypes;
    const DataAssetRegistry& assetTypes;
    std::unique_ptr<Entries> entries;
    std::vector<ContentError> errors;
    bool loaded = false;
};

}  // namespace engine
