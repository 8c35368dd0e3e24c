// The content's version: one 64-bit number that changes when any file of the content folder
// does (FNV-1a over every regular file's path below the folder and its bytes, in path order).
// A replay carries it, since any content file (a chunk, the car's tuning, a screen's layout
// under the finger) can change how a race plays; the desktop and the web build read the same
// folder and agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Null, with `error` naming the file or folder, when something in it cannot be read.
std::optional<uint64_t> ContentVersion(const std::string& directory, std::string& error);

}  // namespace app
