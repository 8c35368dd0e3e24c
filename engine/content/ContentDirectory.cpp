/*
 * Picks the directory to load content from. An override is judged alone; without one, the place
 * relative to the executable is tried first, then the fixed places in their order. Each place that
 * fails is kept for the error message.
 */
#include "engine/content/ContentDirectory.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

ContentSearchPlaces ContentSearchPlaces::ForThisBuild() {
    ContentSearchPlaces places;
#ifdef DOWNRUSH_SOURCE_CONTENT_DIR
    // Goes in ahead of the install directory, because the search takes the first fixed place that
    // exists.
    places.fixed.emplace_back(DOWNRUSH_SOURCE_CONTENT_DIR);
#endif
#ifdef DOWNRUSH_INSTALL_CONTENT_DIR
    places.fixed.emplace_back(DOWNRUSH_INSTALL_CONTENT_DIR);
#endif
    return places;
}

ContentDirectory FindContentDirectory(const std::string& override) {
    return FindContentDirectory(override, ContentSearchPlaces::ForThisBuild());
}

ContentDirectory FindContentDirectory(const std::string& override, const ContentSearchPlaces& places) {
    std::error_code error;
    if (!override.empty()) {
        // The status is asked for once and serves both tests below, while `error` keeps the reason
        // for the case where neither holds.
        const fs::file_status status = fs::status(override, error);
        if (fs::is_directory(status)) return {override, ""};
        if (fs::exists(status)) return {"", "content directory " + override + " is not a directory"};
        // A symbolic link loop, a folder on the way that cannot be searched...: say which.
        if (error && error != std::errc::no_such_file_or_directory)
            return {"", "content directory " + override + " cannot be used: " + error.message()};
        return {"", "content directory " + override + " does not exist"};
    }
    std::vector<std::string> tried;
    // If the link cannot be read the path is empty, and the search goes on with the fixed places.
    fs::path executable =
        places.executable.empty() ? fs::read_symlink("/proc/self/exe", error) : fs::path(places.executable);
    if (!executable.empty()) {
        // For /opt/game/bin/downrush this gives /opt/game/share/downrush/content. The ".." is
        // resolved in the text of the path, not on disk.
        const fs::path installed =
            (executable.parent_path() / ".." / "share" / "downrush" / "content").lexically_normal();
        if (fs::is_directory(installed, error)) return {installed.string(), ""};
        tried.push_back(installed.string());
    }
    for (const std::string& place : places.fixed) {
        if (fs::is_directory(place, error)) return {place, ""};
        tried.push_back(place);
    }
    std::string list;
    for (const std::string& place : tried) list += (list.empty() ? "" : ", ") + place;
    return {"", "no content directory found (looked in " + (list.empty() ? std::string("no place") : list) +
                    "); pass --content DIR"};
}

}  // namespace engine
