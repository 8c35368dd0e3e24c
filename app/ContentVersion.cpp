/*
 * Folds a folder's file names and contents into one number: ContentVersion gathers the relative
 * paths, sorts them, then passes each file through Mix, which carries the hash on from call to
 * call.
 */
#include "app/ContentVersion.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/RegularFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr size_t MaxContentFileBytes = 64u << 20;

void Mix(uint64_t& hash, std::string_view bytes) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
}

}  // namespace

std::optional<uint64_t> ContentVersion(const std::string& directory, std::string& error) {
    std::vector<std::string> files;
    std::error_code problem;
    fs::recursive_directory_iterator it(directory, problem), end;
    for (; !problem && it != end; it.increment(problem)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) files.push_back(it->path().lexically_relative(directory).generic_string());
    }
    if (problem) {
        error = directory + ": cannot be read (" + problem.message() + ")";
        return std::nullopt;
    }
    // Folders are listed in no fixed order, so without sorting equal contents could give different
    // numbers.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& file : files) {
        const std::optional<std::string> bytes = engine::ReadRegularFile(directory + "/" + file, MaxContentFileBytes, error);
        if (!bytes) return std::nullopt;
        Mix(hash, file);
        // The zero bytes and the length mark where the path and the contents end; without them
        // file "a" holding "bc" would hash like "ab" holding "c".
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, std::to_string(bytes->size()));
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, *bytes);
    }
    return hash;
}

}  // namespace app
