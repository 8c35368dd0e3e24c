// ContentLoader: the loading steps of a ContentLibrary (internal to engine/content).
//
//   1. parse every file (comments allowed, duplicate keys reported), sort it into templates
//      and assets, create each asset with its factory;
//   2. build every template: expand its tree (nested templates copied in, overrides applied),
//      create one prototype per component, check the authored values against the prototypes'
//      Reflect and resolve references (objects by path, assets and templates by id);
//   3. check the fields of every asset file, setting them on the asset (inline assets are
//      checked where they are met; value types then check their values, and identical inline
//      value assets are made one);
//   4. report cycles of asset references;
//   5. let every asset read the files its fields name (ReadFiles), then call OnLoaded on each.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"

namespace engine {

struct ContentLibrary::Entries {
    struct TemplateEntry {
        std::unique_ptr<ObjectTemplate> source;
        nlohmann::json document;
        enum class State { Waiting, Building, Built } state = State::Waiting;
    };
    struct AssetEntry {
        std::unique_ptr<DataAsset> asset;
        std::string type;
        std::string file;
        nlohmann::json document;  // asset files only
        bool inlined = false;
        // A reference of its fields names a file too broken to load: the asset then lacks what
        // that file would give, and judging its files would only blame it for the other's fault.
        bool leansOnFailed = false;
    };
    std::map<std::string, TemplateEntry, std::less<>> templates;
    std::map<std::string, AssetEntry, std::less<>> assets;
    // Ids of files too broken to load; references to them are left empty without a second message.
    std::set<std::string, std::less<>> failed;
};

class ContentLoader {
public:
    explicit ContentLoader(ContentLibrary& library);
    ~ContentLoader();

    void Load(std::vector<ContentSource> sources);

    // Used by the reference resolvers.
    // `owner`: the asset whose field this is (null for template fields), for cycle detection.
    DataAsset* ResolveAsset(nlohmann::json& value, const std::string& file, const std::string& fileId,
                            const std::string& pointer, DataAsset* owner, std::string& error);
    const ObjectTemplate* ResolveTemplate(std::string_view text, const TemplateFieldRef& field, std::string& error);

private:
    using TemplateEntry = ContentLibrary::Entries::TemplateEntry;
    using AssetEntry = ContentLibrary::Entries::AssetEntry;
    class TemplateBuild;

    struct AssetEdge {
        const DataAsset* to;
        std::string file;
        std::string pointer;
    };

    void Error(const std::string& file, const std::string& pointer, std::string message);
    void Parse(ContentSource& source);
    void BuildTemplate(const std::string& id, TemplateEntry& entry);
    void CheckAsset(const std::string& id, AssetEntry& entry);
    void ReportAssetCycles();
    void ReadAssetFiles();
    // Whether a component on the template's root passes `accepts` (from the document, so that
    // it works before the template is built and for templates that refer to themselves).
    bool RootAccepts(const TemplateEntry& entry, bool (*accepts)(const Component&), int depth);
    // The type an inline asset names with "asset" or a value type's shorthand (`key` says
    // which); nothing after reporting a name that names none.
    std::optional<std::string> InlineType(const nlohmann::json& value, const std::string& file,
                                          const std::string& pointer, std::string& key, std::string& error);
    // A value type's own check, once its fields are set; problems at `pointer`/<field>.
    void CheckValues(DataAsset& asset, const std::string& type, const std::string& file, const std::string& pointer);
    // "@id" → the id; null with an error when the text does not start with "@".
    static std::optional<std::string_view> IdOf(std::string_view text, std::string& error);

    ContentLibrary& library;
    ContentLibrary::Entries& entries;
    std::vector<std::string> building;  // templates being built, outermost first (cycle messages)
    std::map<const DataAsset*, std::vector<AssetEdge>> assetEdges;
    std::map<std::string, std::unique_ptr<Component>, std::less<>> typeProbes;  // one per component type
    std::map<std::string, DataAsset*> valueAssets;   // type + field values → the first inline value asset
    std::map<std::string, DataAsset*> sharedInline;  // inline id → the identical value asset it shares
    int failedReferences = 0;  // references met so far that name a file too broken to load
};

// Resolves the asset and template references written in one file's fields through the
// loader; what a scene-object path means is left to the kind of file.
class LoaderReferences : public detail::ReferenceResolver {
public:
    // `owner`: the asset whose fields these are (null for template fields), for cycle detection.
    LoaderReferences(ContentLoader& loader, const std::string& file, const std::string& fileId, DataAsset* owner)
        : loader(loader), file(file), fileId(fileId), owner(owner) {}

    DataAsset* ResolveAsset(nlohmann::json& value, const std::string& pointer, std::string& error) override {
        return loader.ResolveAsset(value, file, fileId, pointer, owner, error);
    }
    DataAsset* ResolveListenerAsset(std::string_view id, const std::string& pointer, std::string& error) override {
        nlohmann::json text = std::string(id);
        return loader.ResolveAsset(text, file, fileId, pointer, nullptr, error);  // no cycle edge
    }
    const ObjectTemplate* ResolveTemplate(std::string_view id, const TemplateFieldRef& field,
                                          std::string& error) override {
        return loader.ResolveTemplate(id, field, error);
    }

protected:
    ContentLoader& loader;
    const std::string& file;
    const std::string& fileId;
    DataAsset* owner;
};

}  // namespace engine
