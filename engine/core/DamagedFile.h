// Setting a damaged save file aside, the one way the saves and the preferences do it: the file
// is renamed to "<name>.damaged-<UTC time, e.g. 20261223T083600Z>" ("-2", "-3"... when that
// name is taken), or, when it cannot be renamed, its text is copied there. Nothing the player
// had is thrown away, and the next write cannot overwrite it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DataDirectory.h"

namespace engine {

// The mark between a damaged file's name and its time stamp.
inline constexpr std::string_view DamagedMark = ".damaged-";

// The current UTC time as 20261223T083600Z.
std::string UtcTimestamp();

// Moves the damaged file `name` aside, or copies `text` (what was read from it; null when
// nothing could be read) aside when it cannot be moved. Logs one error line: `what` (what is
// wrong, naming the file), where the file went, then `consequence` ("the bucket starts
// empty"). False when neither worked: the caller must then never overwrite the file.
bool SetAsideDamagedFile(DataDirectory& directory, std::string_view name, const std::string* text,
                         const std::string& what, std::string_view consequence);

}  // namespace engine
