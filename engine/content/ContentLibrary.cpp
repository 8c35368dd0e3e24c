/*
 * Reads content files from disk and keeps the templates and assets loaded from them for lookup by
 * id. LoadDirectory collects the sources through ReadContentDirectory and passes them to Load,
 * which runs a ContentLoader on this library and sorts the errors. A file or folder that cannot be
 * read adds an error but does not keep the others from being loaded. A library loads once, and the
 * Find and list methods then read what `entries` holds.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/content/ContentLoader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// JSON pointers in document order: segment by segment, indices by value ("/2" before "/10").
bool PointerBefore(std::string_view a, std::string_view b) {
    // Compares one segment per round and stops at the first that differs. For "/root/children/2"
    // and "/root/children/10" the first two rounds match, and the third compares "2" with "10".
    while (!a.empty() && !b.empty()) {
        const size_t aEnd = a.find('/', 1);
        const size_t bEnd = b.find('/', 1);
        const std::string_view aSegment = a.substr(1, aEnd == std::string_view::npos ? aEnd : aEnd - 1);
        const std::string_view bSegment = b.substr(1, bEnd == std::string_view::npos ? bEnd : bEnd - 1);
        if (aSegment != bSegment) {
            const bool aNumber =
                !aSegment.empty() && aSegment.find_first_not_of("0123456789") == std::string_view::npos;
            const bool bNumber =
                !bSegment.empty() && bSegment.find_first_not_of("0123456789") == std::string_view::npos;
            // Of two indices the one with fewer digits is smaller, so "2" comes before "10". With
            // equal lengths, text order is also number order, and no conversion that could
            // overflow is needed.
            if (aNumber && bNumber && aSegment.size() != bSegment.size()) return aSegment.size() < bSegment.size();
            return aSegment < bSegment;
        }
        // The rest keeps its leading "/", which the next round's search from position 1 steps
        // over.
        a = aEnd == std::string_view::npos ? std::string_view() : a.substr(aEnd);
        b = bEnd == std::string_view::npos ? std::string_view() : b.substr(bEnd);
    }
    // A pointer that is the start of the other goes first, so a parent precedes its children.
    // Equal pointers give false, which lets the stable sort keep their order.
    return a.empty() && !b.empty();
}

}  // namespace

namespace {

// The whole file, or null with errno's reason in `error`.
std::optional<std::string> ReadWholeFile(const fs::path& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int errorNumber = errno;
    std::fclose(file);
    if (failed) {
        error = std::strerror(errorNumber);
        return std::nullopt;
    }
    return text;
}

// Every *.json file below `folder`, depth first. A folder that cannot be read is a problem
// (the game would start without what it holds); links to folders are not followed.
void ReadFolder(const fs::path& root, const fs::path& folder, std::vector<ContentSource>& sources,
                std::vector<ContentError>& errors) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    std::vector<fs::path> subfolders;
    // A failure to open the folder skips the loop and a failure to move on ends it; both are
    // reported after it. Files gathered until then stay in `sources`.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        // Kept apart from `error`, so that failing to query one entry does not end the listing of
        // the folder.
        std::error_code kindError;
        // Asked first because is_directory follows links, and a link back to a parent folder would
        // make the recursion go round in circles. A link to a regular .json file is still read.
        const bool isLink = it->is_symlink(kindError);
        if (!isLink && it->is_directory(kindError)) {
            subfolders.push_back(path);
            continue;
        }
        if (path.extension() != ".json" || !it->is_regular_file(kindError)) continue;
        ContentSource source;
        fs::path relative = path.lexically_relative(root);
        // Must come before the id is made, since replace_extension changes `relative` itself. With
        // root "content", the file "content/chunks/ramp.json" gets the id "chunks/ramp".
        source.file = (root / relative).generic_string();
        source.id = relative.replace_extension().generic_string();
        std::string readError;
        std::optional<std::string> text = ReadWholeFile(path, readError);
        if (!text) {
            errors.push_back({source.file, "", "cannot be read: " + readError});
            continue;
        }
        source.text = std::move(*text);
        sources.push_back(std::move(source));
    }
    if (error) errors.push_back({folder.generic_string(), "", "cannot be read: " + error.message()});
    for (const fs::path& subfolder : subfolders) ReadFolder(root, subfolder, sources, errors);
}

}  // namespace

std::vector<ContentSource> ReadContentDirectory(const std::string& directory, std::vector<ContentError>& errors) {
    std::vector<ContentSource> sources;
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        errors.push_back({directory, "", "not a directory"});
        return sources;
    }
    ReadFolder(fs::path(directory), fs::path(directory), sources, errors);
    // Directory iteration has no specified order; sorting by id makes the load order the same on
    // every machine.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return sources;
}

ContentLibrary::ContentLibrary(const ComponentRegistry& components, const DataAssetRegistry& assets)
    : componentTypes(components), assetTypes(assets), entries(std::make_unique<Entries>()) {}

// Defined here, where Entries is a complete type, as its unique_ptr needs in order to delete it.
ContentLibrary::~ContentLibrary() = default;

bool ContentLibrary::LoadDirectory(const std::string& directory) {
    std::vector<ContentError> problems;
    std::vector<ContentSource> sources = ReadContentDirectory(directory, problems);
    const bool ok = Load(std::move(sources));
    // Inserted after Load has sorted the errors, so reading problems come ahead of the loading
    // errors instead of being mixed in by file name.
    errors.insert(errors.begin(), problems.begin(), problems.end());
    return ok && problems.empty();
}

bool ContentLibrary::Load(std::vector<ContentSource> sources) {
    if (loaded) {
        errors.push_back({"(content library)", "", "a content library loads once"});
        return false;
    }
    // Set before the loading starts, so a load that fails also uses up the one attempt.
    loaded = true;
    ContentLoader(*this).Load(std::move(sources));
    // Problems file by file, in document order (the loading steps find them in another order).
    std::stable_sort(errors.begin(), errors.end(), [](const ContentError& a, const ContentError& b) {
        return a.file != b.file ? a.file < b.file : PointerBefore(a.path, b.path);
    });
    return errors.empty();
}

namespace {
// Drops one leading "@", so "@chunks/ramp" and "chunks/ramp" find the same entry.
std::string_view WithoutAt(std::string_view id) { return !id.empty() && id[0] == '@' ? id.substr(1) : id; }
}  // namespace

const ObjectTemplate* ContentLibrary::FindTemplate(std::string_view id) const {
    const auto it = entries->templates.find(WithoutAt(id));
    return it == entries->templates.end() ? nullptr : it->second.source.get();
}

// Null when no asset has the id. Inlined assets are found here too, although AssetIds leaves them
// out.
DataAsset* ContentLibrary::FindAsset(std::string_view id) const {
    const auto it = entries->assets.find(WithoutAt(id));
    return it == entries->assets.end() ? nullptr : it->second.asset.get();
}

std::vector<std::string> ContentLibrary::TemplateIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : entries->templates) ids.push_back(id);
    return ids;
}

std::vector<std::string> ContentLibrary::AssetIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : entries->assets)
        if (!entry.inlined) ids.push_back(id);
    return ids;
}

size_t ContentLibrary::TemplateCount() const { return entries->templates.size(); }
// Counts through AssetIds so that inlined assets are left out here as well; each call builds the
// whole list.
size_t ContentLibrary::AssetCount() const { return AssetIds().size(); }

}  // namespace engine
