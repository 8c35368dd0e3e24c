// Where the content is: found without flags when the game runs from the checkout or from an
// install; `--content DIR` (the override) wins for every mode.
//
// Search order, the first existing directory wins:
//   1. the override, when given (and only it: a wrong override is an error, not a fallback);
//   2. <executable's directory>/../share/downrush/content  (an install, wherever it was moved);
//   3. the checkout's content/ this build was configured from;
//   4. <install prefix>/share/downrush/content as configured at build time.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ContentDirectory {
    std::string path;   // the directory found; empty when none
    std::string error;  // why none was found
    explicit operator bool() const { return !path.empty(); }
};

// The places searched, after the override, for the running executable.
struct ContentSearchPlaces {
    std::string executable;          // /proc/self/exe when empty
    std::vector<std::string> fixed;  // the checkout's and the install prefix's directories
    static ContentSearchPlaces ForThisBuild();
};

ContentDirectory FindContentDirectory(const std::string& override = {});
ContentDirectory FindContentDirectory(const std::string& override, const ContentSearchPlaces& places);

}  // namespace engine
