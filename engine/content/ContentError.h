// ContentError: one problem found in authored content, named by file and JSON path.
//   content/chunks/ramp.json: /root/children/2/components/0/Weight: expected a number, got "x"
// The path is a JSON pointer (RFC 6901: "/" separates keys and indices; "~1" stands for a "/"
// inside a key, "~0" for "~"). A problem with the whole file has an empty path and reads
// "<file>: <message>".
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    std::string ToString() const { return path.empty() ? file + ": " + message : file + ": " + path + ": " + message; }
    bool operator==(const ContentError&) const = default;
};

// Appends one JSON pointer segment ("/" + the key with "~" and "/" escaped).
inline void AppendPointer(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

}  // namespace engine
