/*
 * Builds the course fingerprints of the first levels from the content and compares them with the
 * ones kept in a text file in the content folder. LockContent makes the current list, Write and
 * Parse turn a list into text and back, and Changed compares two lists by index. The check reads
 * the file first and builds just as many levels as it holds, while the two commands build all
 * Count levels. The lock command builds before it touches the old file, reads that file just to
 * say what changed, and prints its result once the new file is in place.
 */
#include "app/LockedLevels.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "app/CourseFingerprints.h"
#include "app/Game.h"
#include "app/SavedText.h"
#include "engine/core/RegularFile.h"

namespace app {
namespace {

// 1 MiB. A full file of 1000 rows, each up to 22 bytes ("1000 ", 16 digits, newline), takes about
// 21 KB, so there is ample room for comment lines.
constexpr size_t MaxLockFileBytes = 1u << 20;

using saved_text::Hex64;

std::string PathIn(const std::string& directory) { return directory + "/" + LockedLevels::FileName; }

// Written beside the old file and renamed over it: a cut write leaves the old one.
bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    // The temporary lies in the same folder, so the rename stays within one file system. The
    // process id keeps two processes that write at once from sharing one temporary.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    {
        // The block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text goes out here, so the test below sees a write that failed, as on a full
        // disk. Left to the destructor, that failure would go unreported.
        out.flush();
        if (!out) {
            error = temporary + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code problem;
    std::filesystem::rename(temporary, path, problem);
    if (problem) {
        error = path + ": cannot be replaced (" + problem.message() + ")";
        // `problem` can be reused because its message is already in `error`.
        std::filesystem::remove(temporary, problem);
        return false;
    }
    return true;
}

}  // namespace

std::string LockedLevels::Write() const {
    std::string out =
        "# The course fingerprint of each level players may already have raced: their ghosts and replays\n"
        "# hold these courses. downrush --check-content fails when the content would change one;\n"
        "# downrush --lock-levels rewrites this file when that is meant.\n";
    // The vector counts from 0 and the file from 1: fingerprints[0] becomes the row "1 ...". Parse
    // accepts just this unbroken numbering.
    for (size_t i = 0; i < fingerprints.size(); ++i) out += std::to_string(i + 1) + " " + Hex64(fingerprints[i]) + "\n";
    return out;
}

// Empty rows and comments may stand anywhere and still count in the line number of a message. A
// text with nothing else gives a lock of no levels, not an error.
std::optional<LockedLevels> LockedLevels::Parse(std::string_view text, const std::string& name, std::string& error) {
    LockedLevels lock;
    int line = 0;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(position, end - position);
        // After a last row without a newline this lands one past the end, which the loop's
        // condition takes as finished.
        position = end + 1;
        ++line;
        if (row.empty() || row.front() == '#') continue;
        // The number a row must carry follows from the rows taken so far: after two rows it is
        // "3", so a gap, a duplicate or a swapped pair fails at the first row out of place.
        const std::string expected = std::to_string(lock.fingerprints.size() + 1);
        const size_t space = row.find(' ');
        uint64_t fingerprint = 0;
        const std::string_view hex = space == std::string_view::npos ? std::string_view() : row.substr(space + 1);
        const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), fingerprint, 16);
        // from_chars alone would accept "ff" or stop quietly at a bad digit, so the length and the
        // end pointer are tested too. A row that ends in a carriage return has 17 characters after
        // the space and is refused.
        if (space == std::string_view::npos || row.substr(0, space) != expected || hex.size() != 16 ||
            ec != std::errc() || ptr != hex.data() + hex.size()) {
            error = name + ":" + std::to_string(line) + ": expected \"" + expected +
                    " FINGERPRINT\" (the next level and 16 hex digits)";
            return std::nullopt;
        }
        if (lock.fingerprints.size() >= static_cast<size_t>(Count)) {
            error = name + ":" + std::to_string(line) + ": more than " + std::to_string(Count) + " levels";
            return std::nullopt;
        }
        lock.fingerprints.push_back(fingerprint);
    }
    return lock;
}

// Looks at the levels this lock holds, so further levels in `now` are not reported. With three
// levels here and two in `now`, of which the second differs, the result is 2 and 3.
std::vector<int32_t> LockedLevels::Changed(const LockedLevels& now) const {
    std::vector<int32_t> changed;
    for (size_t i = 0; i < fingerprints.size(); ++i)
        if (i >= now.fingerprints.size() || now.fingerprints[i] != fingerprints[i]) changed.push_back(static_cast<int32_t>(i + 1));
    return changed;
}

// Keeps a message short however many levels changed: 3, 4, 8, 9, 12, 15 and 20 become "3, 4, 8, 9,
// 12 and 2 more".
std::string LockedLevels::FirstLevels(const std::vector<int32_t>& levels) {
    constexpr size_t Named = 5;
    std::string text;
    for (size_t i = 0; i < levels.size() && i < Named; ++i) text += (i ? ", " : "") + std::to_string(levels[i]);
    if (levels.size() > Named) text += " and " + std::to_string(levels.size() - Named) + " more";
    return text;
}

std::optional<LockedLevels> LockContent(const engine::ContentLibrary& content, int32_t levels, std::string& error) {
    // No levels is a success with an empty lock. The check gets here when the file holds nothing
    // but comments.
    if (levels < 1) return LockedLevels{};
    const auto courses = BuildCourses(content, 1, levels, error);
    if (!courses) return std::nullopt;
    LockedLevels lock;
    for (const BuiltCourseFacts& course : *courses) lock.fingerprints.push_back(course.fingerprint);
    return lock;
}

std::optional<std::string> CheckLockedLevels(const engine::ContentLibrary& content, const std::string& directory,
                                             std::string& note) {
    const std::string path = PathIn(directory);
    std::error_code ignored;
    // In this function nullopt means that all is well, so a folder without the file passes and
    // `note` says why.
    if (!std::filesystem::exists(path, ignored)) {
        note = std::string(LockedLevels::FileName) + ": none, so no level is locked";
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> text = engine::ReadRegularFile(path, MaxLockFileBytes, error);
    if (!text) return error;
    const std::optional<LockedLevels> locked = LockedLevels::Parse(*text, path, error);
    if (!locked) return error + "; downrush --lock-levels writes it again";
    // Asks for as many levels as the file holds: a file of 20 rows costs the building of 20
    // courses.
    const std::optional<LockedLevels> now =
        LockContent(content, static_cast<int32_t>(locked->fingerprints.size()), error);
    if (!now) return error;
    const std::vector<int32_t> changed = locked->Changed(*now);
    if (changed.empty()) {
        note = std::string(LockedLevels::FileName) + ": " + std::to_string(locked->fingerprints.size()) +
               " levels locked, none changed";
        return std::nullopt;
    }
    return path + ": " + std::string(changed.size() == 1 ? "level " : "levels ") + LockedLevels::FirstLevels(changed) + " (" +
           std::to_string(changed.size()) + " of " + std::to_string(locked->fingerprints.size()) +
           ") would get another course, and players may have raced them: their ghosts and replays would no "
           "longer fit. Keep those courses, or, if the change is meant, run downrush --lock-levels";
}

int RunLockLevels(const Options& options) {
    GameContent content = LoadGameContentFrom(options.contentDir);
    if (!content.library) return 1;
    std::string error;
    // Built before the old file is touched, so content that fails to build leaves the lock as it
    // was.
    const std::optional<LockedLevels> now = LockContent(*content.library, LockedLevels::Count, error);
    if (!now) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    const std::string path = PathIn(content.directory);
    // What the old file locked, to say what changed; a damaged or missing one locked nothing.
    std::optional<LockedLevels> before;
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        const std::optional<std::string> text = engine::ReadRegularFile(path, MaxLockFileBytes, error);
        if (text) before = LockedLevels::Parse(*text, path, error);
        // `error` comes from the read or from Parse, whichever failed. A damaged file does not
        // stop the command, as it is about to be replaced.
        if (!before) std::fprintf(stderr, "downrush: %s (written again)\n", error.c_str());
    }
    if (!WriteFile(path, now->Write(), error)) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    if (!before) {
        std::printf("downrush: %s: levels 1-%d locked\n", path.c_str(), LockedLevels::Count);
        return 0;
    }
    const std::vector<int32_t> changed = before->Changed(*now);
    // The sizes are unsigned, so the subtraction is made only when it cannot wrap. An old file of
    // 800 levels gives 200 added.
    const size_t added = now->fingerprints.size() > before->fingerprints.size()
                             ? now->fingerprints.size() - before->fingerprints.size() : 0;
    if (changed.empty())
        std::printf("downrush: %s: no level changed%s\n", path.c_str(),
                    added ? (", " + std::to_string(added) + " more locked").c_str() : "");
    else
        std::printf("downrush: %s: %zu level%s changed (%s), locked as they are now\n", path.c_str(), changed.size(),
                    changed.size() == 1 ? "" : "s", LockedLevels::FirstLevels(changed).c_str());
    return 0;
}

// Leaves the lock file alone. Failures go to stderr, so stdout can be sent to a file and holds
// nothing but the lock's text.
int RunLevelFingerprints(const Options& options) {
    GameContent content = LoadGameContentFrom(options.contentDir);
    if (!content.library) return 1;
    std::string error;
    const std::optional<LockedLevels> now = LockContent(*content.library, LockedLevels::Count, error);
    if (!now) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    std::fputs(now->Write().c_str(), stdout);
    return 0;
}

}  // namespace app
