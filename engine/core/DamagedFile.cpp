/*
 * Gets a damaged file out of the way under a time-stamped name, trying a rename first and a copy
 * of the already read text second, and logs one error line for the outcome it reached.
 */
#include "engine/core/DamagedFile.h"

#include <ctime>

#include "engine/core/Log.h"

namespace engine {

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (!gmtime_r(&now, &utc)) return "unknown-time";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc) == 0) return "unknown-time";
    return text;
}

bool SetAsideDamagedFile(DataDirectory& directory, std::string_view name, const std::string* text,
                         const std::string& what, std::string_view consequence) {
    const std::string base = std::string(name) + std::string(DamagedMark) + UtcTimestamp();
    std::string aside = base;
    // Stamps count whole seconds, so a second file of this name set aside within the same second
    // gets "-2", the next "-3".
    for (int number = 2; directory.Exists(aside); ++number) aside = base + "-" + std::to_string(number);

    std::string renameError;
    if (directory.Rename(name, aside, &renameError)) {
        Log::Error(what + "; moved it aside to " + aside + "; " + std::string(consequence));
        return true;
    }
    // Stays as the logged reason when `text` is null, since Write then does not run to replace it.
    std::string writeError = "nothing was read from it";
    if (text && directory.Write(aside, *text, &writeError)) {
        Log::Error(what + "; could not move it aside (" + renameError + "), copied it to " + aside + "; " +
                   std::string(consequence));
        return true;
    }
    Log::Error(what + "; could not move it aside (" + renameError + ") nor copy it (" + writeError + "); " +
               std::string(consequence) + " and its file is left untouched");
    return false;
}

}  // namespace engine
