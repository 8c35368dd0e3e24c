// Locked levels: the content's "levels.lock" holds the course fingerprint of levels 1–1000
// (level/CourseReport.h), the courses players may already have raced — their ghosts and
// replays hold those courses. --check-content builds the levels again and fails, naming the
// first that changed, when a content change would give one another course; the designer who
// means the change rewrites the file with --lock-levels.
//
//   # comment lines
//   1 47bb194534d361c3
//   2 0c1f...
//
// A content folder without the file locks no levels (a designer's sample folder).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/content/ContentLibrary.h"

namespace app {

struct LockedLevels {
    static constexpr const char* FileName = "levels.lock";
    static constexpr int32_t Count = 1000;

    std::vector<uint64_t> fingerprints;  // level 1 first

    std::string Write() const;
    // Null with `error` ("levels.lock:7: ...").
    static std::optional<LockedLevels> Parse(std::string_view text, const std::string& name, std::string& error);
    // The levels (from 1) whose fingerprint differs in `now`, or that one of them lacks.
    std::vector<int32_t> Changed(const LockedLevels& now) const;
    // "12, 13, 40 and 7 more".
    static std::string FirstLevels(const std::vector<int32_t>& levels);
};

// Levels 1–`levels` of `content` built and fingerprinted; null with `error`.
std::optional<LockedLevels> LockContent(const engine::ContentLibrary& content, int32_t levels, std::string& error);

// What --check-content adds: the problem with the lock in `directory`, if any; `note` gets a
// line to print when all is well (how many levels are locked).
std::optional<std::string> CheckLockedLevels(const engine::ContentLibrary& content, const std::string& directory,
                                             std::string& note);

// --lock-levels: 0 after writing the file and saying how many levels changed; 1 after one
// clear message.
int RunLockLevels(const Options& options);
// --level-fingerprints: the file as the content makes it now, on stdout.
int RunLevelFingerprints(const Options& options);

}  // namespace app
