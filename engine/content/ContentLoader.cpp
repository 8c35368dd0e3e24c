/*
 * Turns the JSON texts of a library into object templates and data assets, adding each problem to
 * the library's error list and carrying on. Parse sorts the files into templates, assets and
 * failed ids; reference lookups consult all three tables, so parsing must be complete before
 * anything is built or checked. While fields are checked, resolvers lead back into ResolveAsset
 * and ResolveTemplate, which may create inline assets on the spot and record which asset refers to
 * which. The cycle search then walks those records. Only after that are the documents dropped, the
 * assets' own files read and the assets told that loading is over.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/content/ContentJson.h"
#include "engine/content/FieldWriter.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast. The text is changed byte by byte, not by Unicode letter.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "@id" of every entry, for suggestions.
std::vector<std::string> IdsOf(const auto& map) {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : map) ids.push_back("@" + id);
    return ids;
}

// Resolves the references written in the fields of one data asset.
class AssetResolver final : public LoaderReferences {
public:
    using LoaderReferences::LoaderReferences;

    // Refuses whatever path is given. Inline assets use this resolver too, even when they are
    // written inside a template.
    std::optional<detail::ResolvedRef> ResolveObject(std::string_view, const ObjectFieldRef&,
                                                     std::string& error) override {
        error = "a data asset cannot refer to scene objects (only template components can)";
        return std::nullopt;
    }
};

}  // namespace

// `entries` is bound to the object behind the library's pointer, so that object must exist before
// the loader is made and stay in place while the loader lives.
ContentLoader::ContentLoader(ContentLibrary& library) : library(library), entries(*library.entries) {}
ContentLoader::~ContentLoader() = default;

void ContentLoader::Error(const std::string& file, const std::string& pointer, std::string message) {
    library.errors.push_back({file, pointer, std::move(message)});
}

std::optional<std::string_view> ContentLoader::IdOf(std::string_view text, std::string& error) {
    // The size test also refuses a lone "@". The result is a view into `text`: "@chunks/ramp"
    // gives "chunks/ramp", usable only while the caller's string lives.
    if (text.size() < 2 || text[0] != '@') {
        error = "expected an id starting with \"@\" (\"@chunks/ramp\"), got \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    return text.substr(1);
}

void ContentLoader::Load(std::vector<ContentSource> sources) {
    // The first file with an id keeps it, so the order decides who wins. Equal ids stay in the
    // order given; ids that differ in case sort by byte, so "Chunks/ramp" comes before
    // "chunks/ramp" and wins.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const ContentSource& a, const ContentSource& b) { return a.id < b.id; });
    // Ids that differ only in letter case would collide on case-insensitive file systems.
    std::map<std::string, std::string> seen;
    for (ContentSource& source : sources) {
        // emplace leaves an existing entry alone, so on a clash it->second is still the first
        // holder's file. Only this check folds case: the tables keep ids as written, and lookups
        // in them are case-sensitive.
        const auto [it, added] = seen.emplace(Lowercase(source.id), source.file);
        if (!added) {
            Error(source.file, "",
                  "duplicate id \"" + source.id + "\": " + it->second +
                      " has the same id (ids differing only in letter case count as the same)");
            continue;
        }
        Parse(source);
    }

    for (auto& [id, entry] : entries.templates) {
        // A template may have left the Waiting state before its turn, when another one needed it
        // built.
        if (entry.state != TemplateEntry::State::Waiting) continue;
        try {
            BuildTemplate(id, entry);
        } catch (const std::exception& e) {  // a guard: bad content must never end the program
            Error(entry.source->File(), "", std::string("could not be loaded: ") + e.what());
            // Built here means finished with, not successful. It prevents another attempt and
            // makes RootAccepts look at the nodes the source holds instead of the document.
            entry.state = TemplateEntry::State::Built;
        }
    }
    for (auto& [id, entry] : entries.assets) {
        // Checking an asset can insert inline entries into this very map, or erase one just
        // inserted. std::map keeps the loop's iterator valid through both, as the erased entry is
        // never the one the loop stands on. Inline entries that sort later are met here and
        // skipped, having been checked by ResolveAsset.
        if (entry.inlined) continue;
        try {
            CheckAsset(id, entry);
        } catch (const std::exception& e) {
            Error(entry.file, "", std::string("could not be loaded: ") + e.what());
        }
    }
    // Edges are recorded only while references are resolved, so the search has to wait until both
    // loops above are done.
    ReportAssetCycles();
    // Documents must last until here: RootAccepts reads those of templates not yet built, and
    // CheckAsset those of the asset files.
    for (auto& [id, entry] : entries.templates) entry.document = nullptr;
    for (auto& [id, entry] : entries.assets) entry.document = nullptr;
    ReadAssetFiles();
    // A loop of its own, so that no OnLoaded runs before ReadAssetFiles has gone through all
    // assets. The order is by id, not by who refers to whom.
    for (auto& [id, entry] : entries.assets) entry.asset->OnLoaded();
    for (auto& [id, entry] : entries.templates) {
        if (entry.state != TemplateEntry::State::Built || !entry.source) continue;
        // Comes after OnLoaded, so the assets that prototypes refer to have finished loading.
        // Components without a prototype are passed over.
        for (const auto& node : entry.source->Data().nodes)
            for (const auto& component : node.components)
                if (component.prototype)
                    component.prototype->PrepareCopies(component.file + " " + component.pointer + " (" + component.type + ")");
    }
}

void ContentLoader::ReadAssetFiles() {
    for (auto& [id, entry] : entries.assets) {
        if (entry.leansOnFailed) continue;
        // An inline asset's id is "<file id>#<JSON pointer>"; its problems point there.
        const size_t hash = entry.inlined ? id.find("#/") : std::string::npos;
        // Skips the "#" but keeps the "/": the id "chunks/ramp#/root/mesh" gives "/root/mesh", and
        // a problem in its field "file" is reported at "/root/mesh/file". For an asset file `at`
        // is empty and the pointer is just "/file".
        const std::string at = hash == std::string::npos ? std::string() : id.substr(hash + 1);
        try {
            for (AssetFileProblem& problem : entry.asset->ReadFiles(entry.file)) {
                std::string pointer = at;
                AppendPointer(pointer, problem.field);
                Error(entry.file, pointer, std::move(problem.message));
            }
        } catch (const std::exception& e) {
            Error(entry.file, at, std::string("could not be loaded: ") + e.what());
        }
    }
}

// Puts the file's id into exactly one of the three tables. Each early return that rejects the file
// records the id in `failed`, which is how later references to it are told apart from misspelt
// ones.
void ContentLoader::Parse(ContentSource& source) {
    detail::ParsedContentJson parsed = detail::ParseContentJson(source.text);
    // clear() would normally keep the buffer allocated; assigning a new string lets it go.
    source.text = std::string();  // the document holds it now; keep peak memory near one copy
    if (!parsed.ok) {
        Error(source.file, "", "invalid JSON: " + parsed.error);
        entries.failed.insert(source.id);
        return;
    }
    json& document = parsed.document;
    for (auto& [pointer, key] : parsed.duplicates) {
        std::string at = pointer;
        AppendPointer(at, key);
        Error(source.file, at, "duplicate key \"" + key + "\" (only the last value counts)");
    }

    const bool isTemplate = document.is_object() && document.contains("root");
    const bool isAsset = document.is_object() && document.contains("asset");
    // Equal flags mean both keys or neither, and neither includes a document that is not an
    // object. isTemplate then tells which of the two messages fits.
    if (isTemplate == isAsset) {
        Error(source.file, "",
              isTemplate ? "a file holds one template (\"root\") or one data asset (\"asset\"), not both"
                         : "expected an object: {\"root\": {...}} for a template, or {\"asset\": \"Type\", ...} "
                           "for a data asset");
        entries.failed.insert(source.id);
        return;
    }
    if (isTemplate) {
        for (const auto& [key, value] : document.items()) {
            if (key == "root") continue;
            std::string at;
            AppendPointer(at, key);
            Error(source.file, at, "unknown key \"" + key + "\" (a template file holds only \"root\")");
        }
        // The id is new to the table, because Load lets only one file through per lowercased id.
        // The entry starts out as Waiting.
        TemplateEntry& entry = entries.templates[source.id];
        entry.source = std::make_unique<ObjectTemplate>(source.id, source.file);
        entry.document = std::move(document);
        return;
    }
    const json& type = document["asset"];
    const DataAssetRegistry::Factory* factory =
        type.is_string() ? library.assetTypes.FindFactory(type.get_ref<const std::string&>()) : nullptr;
    if (!factory) {
        Error(source.file, "/asset",
              type.is_string() ? "unknown data asset type \"" + type.get<std::string>() + "\"" +
                                     detail::Suggestion(type.get<std::string>(), library.assetTypes.Names())
                               : "expected the data asset's type name, got " + detail::Describe(type));
        entries.failed.insert(source.id);
        return;
    }
    AssetEntry& entry = entries.assets[source.id];
    entry.asset = (*factory)();
    entry.asset->id = source.id;
    entry.type = type.get<std::string>();
    entry.file = source.file;
    entry.document = std::move(document);
}

void ContentLoader::CheckAsset(const std::string& id, AssetEntry& entry) {
    // The resolver keeps references to the file name and id, not copies. Here they are the entry's
    // own string and the map's key, which outlive it.
    AssetResolver resolver(*this, entry.file, id, entry.asset.get());
    detail::FieldChecker checker(library.errors, entry.file, resolver);
    std::string pointer;
    std::vector<detail::ResolvedRef> refs;
    DataAsset* asset = entry.asset.get();
    // The counter only grows, so a difference afterwards means that some reference in these fields
    // met a failed file, including one inside a nested inline asset. Going from 3 to 4 sets
    // leansOnFailed.
    const int failedBefore = failedReferences;
    checker.CheckFields([asset](Reflector& r) { asset->Reflect(r); }, entry.type, entry.document, pointer, refs,
                        {"asset"});
    entry.leansOnFailed = failedReferences != failedBefore;
    CheckValues(*asset, entry.type, entry.file, "");
}

// Takes a string as a reference to an asset file and anything else as an inline asset. A null
// result with `error` untouched means there is nothing more to say: the problem is already in the
// list, or the target's file failed and was reported then.
DataAsset* ContentLoader::ResolveAsset(json& value, const std::string& file, const std::string& fileId,
                                       const std::string& pointer, DataAsset* owner, std::string& error) {
    if (value.is_string()) {
        const auto id = IdOf(value.get_ref<const std::string&>(), error);
        if (!id) return nullptr;
        // Inline assets share this table under ids with "#" in them. The test keeps content from
        // reaching them by such an id; the attempt ends as "no asset" below.
        if (const auto it = entries.assets.find(*id); it != entries.assets.end() && !it->second.inlined) {
            DataAsset* asset = it->second.asset.get();
            // Template fields come without an owner and leave no edge, as only assets can form
            // these cycles.
            if (owner) assetEdges[owner].push_back({asset, file, pointer});
            return asset;
        }
        if (entries.failed.contains(*id)) {
            ++failedReferences;
            return nullptr;
        }
        if (entries.templates.contains(*id)) {
            error = "\"@" + std::string(*id) + "\" is a template, not a data asset";
        } else {
            // Built by hand rather than with IdsOf, so that inline ids, which cannot be referred
            // to, are not suggested.
            std::vector<std::string> ids;
            for (const auto& [assetId, entry] : entries.assets)
                if (!entry.inlined) ids.push_back("@" + assetId);
            error = "no asset \"@" + std::string(*id) + "\"" + detail::Suggestion("@" + std::string(*id), ids);
        }
        return nullptr;
    }

    // An inline asset: {"asset": "Type", ...fields}, or a value type's shorthand
    // ({"shape": "ramp", ...}). Its id is "<file id>#<pointer>".
    const std::string inlineId = fileId + "#" + pointer;
    // An inline asset that was merged into an identical one has no entry of its own any more.
    // Without this lookup, meeting the same place again would create, check and report it a second
    // time.
    if (const auto shared = sharedInline.find(inlineId); shared != sharedInline.end()) {
        if (owner) assetEdges[owner].push_back({shared->second, file, pointer});
        return shared->second;
    }
    std::string typeKey;
    const std::optional<std::string> typeName = InlineType(value, file, pointer, typeKey, error);
    if (!typeName) return nullptr;
    const DataAssetRegistry::Factory* factory = library.assetTypes.FindFactory(*typeName);
    if (!factory) {
        std::string typePointer = pointer;
        AppendPointer(typePointer, typeKey);
        Error(file, typePointer,
              "unknown data asset type \"" + *typeName + "\"" +
                  detail::Suggestion(*typeName, library.assetTypes.Names()));
        return nullptr;
    }

    // The entry goes in before its fields are checked, and checking them may insert further inline
    // assets. std::map keeps `slot` and `entry` valid meanwhile.
    const auto [slot, added] = entries.assets.try_emplace(inlineId);
    if (!added) return slot->second.asset.get();  // checked once already
    AssetEntry& entry = slot->second;
    entry.asset = (*factory)();
    entry.asset->id = inlineId;
    entry.type = *typeName;
    entry.file = file;
    entry.inlined = true;
    DataAsset* asset = entry.asset.get();

    // The new asset is the owner here, so references in its fields start edges at it and not at
    // the asset around it.
    AssetResolver resolver(*this, file, fileId, asset);
    detail::FieldChecker checker(library.errors, file, resolver);
    std::string at = pointer;
    std::vector<detail::ResolvedRef> refs;
    const int failedBefore = failedReferences;
    checker.CheckFields([asset](Reflector& r) { asset->Reflect(r); }, entry.type, value, at, refs,
                        {std::string_view("asset"), std::string_view(typeKey)});
    entry.leansOnFailed = failedReferences != failedBefore;
    CheckValues(*asset, entry.type, file, pointer);
    // The key is made from the asset's fields after checking, not from the authored JSON, so two
    // spellings that leave equal values match, even across files. The type is part of the key
    // because different types may write the same fields.
    if (library.assetTypes.IsValueType(entry.type)) {
        // Identical value assets are one: the first stands for the others.
        const auto [first, isFirst] = valueAssets.emplace(entry.type + WriteFields(*asset).dump(), asset);
        if (!isFirst) {
            // Edges are keyed by address, so they must go before the asset is freed; a later asset
            // at the same address would inherit them. After the erase, `entry` and `slot` are dead
            // and only the surviving asset may be used.
            assetEdges.erase(asset);
            entries.assets.erase(slot);
            asset = first->second;
            sharedInline.emplace(inlineId, asset);
        }
    }
    // Recorded last, so that the edge leads to the surviving asset and never to a merged one.
    if (owner) assetEdges[owner].push_back({asset, file, pointer});
    return asset;
}

// A type key with a wrong value is reported here, at the key's own pointer, and `error` stays
// untouched. Only when no type key is present does the message go into `error`, for the caller to
// place.
std::optional<std::string> ContentLoader::InlineType(const json& value, const std::string& file,
                                                     const std::string& pointer, std::string& key,
                                                     std::string& error) {
    if (const auto it = value.find("asset"); it != value.end()) {
        key = "asset";
        if (it->is_string()) return it->get<std::string>();
        Error(file, pointer + "/asset", "expected the data asset's type name, got " + detail::Describe(*it));
        return std::nullopt;
    }
    const std::vector<std::string> keys = library.assetTypes.ShorthandKeys();
    // The first shorthand key present decides, even if its value is wrong; later ones are not
    // tried.
    for (const std::string& candidate : keys) {
        const auto it = value.find(candidate);
        if (it == value.end()) continue;
        key = candidate;
        const std::string* type =
            it->is_string() ? library.assetTypes.ShorthandType(candidate, it->get_ref<const std::string&>()) : nullptr;
        if (type) return *type;
        const std::vector<std::string> values = library.assetTypes.ShorthandValues(candidate);
        std::string list;
        for (const std::string& name : values) list += (list.empty() ? "" : ", ") + name;
        std::string at = pointer;
        AppendPointer(at, candidate);
        if (it->is_string()) {
            const std::string& text = it->get_ref<const std::string&>();
            Error(file, at, "unknown " + candidate + " \"" + text + "\"" + detail::Suggestion(text, values) +
                                "; one of: " + list);
        } else {
            Error(file, at, "expected a " + candidate + " name (one of: " + list + "), got " + detail::Describe(*it));
        }
        return std::nullopt;
    }
    error = "an inline asset needs \"asset\": its type name";
    // With the keys "shape" and "curve" this appends: (or "shape", "curve"). The first round opens
    // the bracket, so it is closed only when there are keys.
    for (size_t i = 0; i < keys.size(); ++i) error += (i == 0 ? " (or \"" : ", \"") + keys[i] + "\"";
    if (!keys.empty()) error += ")";
    return std::nullopt;
}

void ContentLoader::CheckValues(DataAsset& asset, const std::string& type, const std::string& file,
                                const std::string& pointer) {
    FieldProblems problems;
    library.assetTypes.CheckValues(type, asset, problems);
    for (const FieldProblems::Problem& problem : problems.List())
        Error(file, pointer + "/" + problem.field, problem.message);
}

const ObjectTemplate* ContentLoader::ResolveTemplate(std::string_view text, const TemplateFieldRef& field,
                                                     std::string& error) {
    const auto id = IdOf(text, error);
    if (!id) return nullptr;
    const auto it = entries.templates.find(*id);
    if (it == entries.templates.end()) {
        if (entries.failed.contains(*id)) {
            // Counted for templates too, so an asset whose field names a failed template also
            // leans on it.
            ++failedReferences;
            return nullptr;
        }
        if (entries.assets.contains(*id))
            error = "\"@" + std::string(*id) + "\" is a data asset, not a template";
        else
            error = "no template \"@" + std::string(*id) + "\"" +
                    detail::Suggestion("@" + std::string(*id), IdsOf(entries.templates));
        return nullptr;
    }
    if (field.acceptsRoot && !RootAccepts(it->second, field.acceptsRoot, 0)) {
        error = "expected a template with a " + std::string(field.rootType) + " on its root; \"@" + std::string(*id) +
                "\" has none";
        return nullptr;
    }
    // The template may still be waiting or half built. Parse created its source object, so the
    // pointer can be handed out now and the nodes filled in later, which also lets templates refer
    // to each other.
    return it->second.source.get();
}

bool ContentLoader::RootAccepts(const TemplateEntry& entry, bool (*accepts)(const Component&), int depth) {
    if (entry.state == TemplateEntry::State::Built) {
        const auto& nodes = entry.source->Data().nodes;
        // The list can be empty because Load also marks a template Built when its build threw.
        if (nodes.empty()) return false;
        for (const auto& component : nodes[0].components)
            if (component.prototype && accepts(*component.prototype)) return true;
        return false;
    }
    // Depth starts at 0, so up to 33 unbuilt documents in a chain are looked at before the answer
    // is no. Without a limit, a template nesting itself would recurse forever.
    if (depth > 32) return false;  // a nesting cycle, reported where it is built
    const auto root = entry.document.find("root");
    if (root == entry.document.end() || !root->is_object()) return false;
    if (const auto components = root->find("components"); components != root->end() && components->is_array()) {
        for (const json& component : *components) {
            if (!component.is_object()) continue;
            const auto type = component.find("type");
            if (type == component.end() || !type->is_string()) continue;
            const std::string& name = type->get_ref<const std::string&>();
            auto probe = typeProbes.find(name);
            // `accepts` needs a live component, so one is created per type name and kept for later
            // questions. A null result is kept as well, so an unknown name is tried only once.
            if (probe == typeProbes.end()) probe = typeProbes.emplace(name, library.componentTypes.Create(name)).first;
            if (probe->second && accepts(*probe->second)) return true;
        }
    }
    // A nested template's root becomes part of this one, so its components count too. A malformed
    // id is passed over without a message, since this method only answers yes or no.
    if (const auto nested = root->find("template"); nested != root->end() && nested->is_string()) {
        const std::string& text = nested->get_ref<const std::string&>();
        if (text.size() > 1 && text[0] == '@') {
            const auto it = entries.templates.find(std::string_view(text).substr(1));
            if (it != entries.templates.end()) return RootAccepts(it->second, accepts, depth + 1);
        }
    }
    return false;
}

// Depth-first search in which Open marks the assets on the current path. With a -> b -> c -> b,
// the edge from c finds b Open; the path from b onwards gives "@b -> @c -> @b", leaving out a, and
// the error is placed at c's field. Assets marked Done are not entered again, so a cycle is not
// reported anew from each asset that leads to it.
void ContentLoader::ReportAssetCycles() {
    enum class Mark { None, Open, Done };
    std::map<const DataAsset*, Mark> marks;
    std::vector<const DataAsset*> path;
    std::function<void(const DataAsset*)> visit = [&](const DataAsset* asset) {
        marks[asset] = Mark::Open;
        path.push_back(asset);
        if (const auto edges = assetEdges.find(asset); edges != assetEdges.end()) {
            for (const AssetEdge& edge : edges->second) {
                // For an asset not met before, operator[] inserts a zero mark, which is None
                // because None is the first enumerator.
                const Mark mark = marks[edge.to];
                if (mark == Mark::None) {
                    visit(edge.to);
                } else if (mark == Mark::Open) {
                    std::string cycle;
                    for (auto it = std::find(path.begin(), path.end(), edge.to); it != path.end(); ++it)
                        cycle += "@" + (*it)->Id() + " -> ";
                    Error(edge.file, edge.pointer, "asset reference cycle: " + cycle + "@" + edge.to->Id());
                }
            }
        }
        path.pop_back();
        marks[asset] = Mark::Done;
    };
    // Starts from every asset still unmarked, since a cycle need not be reachable from the ones
    // before. Following the map's id order keeps the messages in the same order on each run.
    for (const auto& [id, entry] : entries.assets)
        if (marks[entry.asset.get()] == Mark::None) visit(entry.asset.get());
}

}  // namespace engine
