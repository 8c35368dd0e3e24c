// Locked levels: a content change that gives a level players may have raced another course
// fails the content check, naming the level, until the designer locks the levels again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/LockedLevels.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app::testing {
namespace {

using ::testing::HasSubstr;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The lock of the first `levels` levels only, as the file's own lines give them: the check
// builds no more levels than the file holds, which keeps the test quick.
void KeepFirst(const testsupport::TemporaryFolder& folder, const std::string& name, int levels) {
    const std::string text = folder.Read(name);
    size_t at = 0;
    for (int line = 0; line < levels + 3 && at != std::string::npos; ++line) at = text.find('\n', at + 1);
    ASSERT_NE(at, std::string::npos);
    folder.Write(name, text.substr(0, at + 1));
}

TEST(LockedLevels, AChangedChunkFailsTheCheckUntilTheLevelsAreLockedAgain) {
    testsupport::TemporaryFolder folder;
    const std::string content = folder.File("content");
    std::filesystem::copy(DOWNRUSH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content + "/" + LockedLevels::FileName);
    const std::string lock = content + "/" + LockedLevels::FileName;
    const std::string lockName = std::string("content/") + LockedLevels::FileName;

    const auto first = RunDownrush("--lock-levels " + Quote(content) + " --quiet");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr(lock + ": levels 1-1000 locked"));
    KeepFirst(folder, lockName, 40);

    // Fewer left bends allowed on a course: a level that had more gets another course.
    folder.Write("content/chunks/curve_left.json", Replaced(folder.Read("content/chunks/curve_left.json"),
                                                            "\"MaxInstances\": 3", "\"MaxInstances\": 1"));
    const auto changed = RunDownrush("--check-content " + Quote(content));
    EXPECT_EQ(changed.exitCode, 1) << changed.output;
    EXPECT_THAT(changed.output, HasSubstr(lock + ": level"));
    EXPECT_THAT(changed.output, ::testing::MatchesRegex("(.|\n)*\\(([0-9]+) of 40\\) would get another course, and players may "
                                                         "have raced them(.|\n)*"));
    EXPECT_THAT(changed.output, HasSubstr("run downrush --lock-levels"));

    const auto relock = RunDownrush("--lock-levels " + Quote(content) + " --quiet");
    ASSERT_EQ(relock.exitCode, 0) << relock.output;
    EXPECT_THAT(relock.output, ::testing::MatchesRegex("(.|\n)*levels? changed \\([0-9, ]+(and [0-9]+ more)?\\), "
                                                       "locked as they are now\n"));
    EXPECT_THAT(folder.Read(lockName), HasSubstr("\n1000 "));
    KeepFirst(folder, lockName, 40);
    const auto passes = RunDownrush("--check-content " + Quote(content));
    EXPECT_EQ(passes.exitCode, 0) << passes.output;
    EXPECT_THAT(passes.output, HasSubstr("levels.lock: 40 levels locked, none changed"));
}

// The file is the content's own: a damaged one is named with its line, never taken as a lock
// of fewer levels; a folder without one locks nothing.
TEST(LockedLevels, ADamagedLockFileIsNamedWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a level left out", "# x\n1 0123456789abcdef\n3 0123456789abcdef\n", ":3: expected \"2 FINGERPRINT\""},
        {"a short fingerprint", "1 0123\n", ":1: expected \"1 FINGERPRINT\""},
        {"not hex", "1 0123456789abcdeg\n", ":1: expected \"1 FINGERPRINT\""},
    };
    std::string error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LockedLevels::Parse(c.text, "levels.lock", error));
        EXPECT_THAT(error, HasSubstr(c.message));
    }
    const auto read = LockedLevels::Parse("# comment\n\n1 0123456789abcdef\n2 fedcba9876543210\n", "levels.lock", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->fingerprints, (std::vector<uint64_t>{0x0123456789abcdefull, 0xfedcba9876543210ull}));
    EXPECT_EQ(LockedLevels::Parse(read->Write(), "levels.lock", error)->fingerprints, read->fingerprints);
    EXPECT_EQ(read->Changed({{0x0123456789abcdefull, 1}}), (std::vector<int32_t>{2}));
    EXPECT_EQ(LockedLevels::FirstLevels({1, 2, 3, 4, 5, 6, 7}), "1, 2, 3, 4, 5 and 2 more");
}

}  // namespace
}  // namespace app::testing
