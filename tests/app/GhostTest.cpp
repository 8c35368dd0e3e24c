// Ghosts: the autopilot's finished race kept as the level's ghost, raced beside after a
// restart; a faster ghost kept, a slower one replaced; a damaged one set aside and the race
// run without it; another course's ghost and the switch turned off show none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Ghost.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The saves at level 1 (the coins as they were), with `settings` as the settings bucket.
void AtLevelOne(const testsupport::TemporaryFolder& saves, const std::string& settings = "{}") {
    saves.Write("bucketsList", R"(["default","Settings"])");
    saves.Write("default", R"({"Car01":"1","SelectedCar":"\"Car01\"","CurrentLevelNumber":"1","Coins":"0"})");
    saves.Write("Settings", settings);
}

RunResult Race(const testsupport::TemporaryFolder& saves) {
    return RunDownrush("--headless --autopilot --levels 1 --frame-time 0.02 --data-dir " + Quote(saves.Path()));
}

std::optional<Ghost> Read(const testsupport::TemporaryFolder& saves) {
    std::string error;
    std::optional<Ghost> ghost = Ghost::Parse(saves.Read(Ghost::FileName(1)), Ghost::FileName(1), error);
    EXPECT_TRUE(ghost) << error;
    return ghost;
}

// A ghost of level 1 as kept, with another time.
std::string WithTime(const Ghost& ghost, double seconds) {
    Ghost copy = ghost;
    copy.seconds = seconds;
    return copy.Write();
}

class Ghosts : public ::testing::Test {
protected:
    // The autopilot's first race (level 1, won) from a fresh start, once for the suite.
    static void SetUpTestSuite() {
        recorded = new testsupport::TemporaryFolder;
        const RunResult run = Race(*recorded);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::sscanf(run.output.substr(run.output.find("downrush: race 1: level 1, place 1, ")).c_str(),
                    "downrush: race 1: level 1, place 1, %lf s", &raceSeconds);
    }
    static void TearDownTestSuite() { delete recorded; }

    static inline testsupport::TemporaryFolder* recorded = nullptr;
    static inline double raceSeconds = 0.0;
};

TEST_F(Ghosts, AFinishedRaceIsKeptAndRacedBesideAfterARestart) {
    const std::optional<Ghost> ghost = Read(*recorded);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->level, 1);
    EXPECT_NEAR(ghost->seconds, raceSeconds, 0.005);
    // A pose every tenth of a second from the grid to the finish, which is far down the road.
    EXPECT_NEAR(static_cast<double>(ghost->poses.size()), raceSeconds / Ghost::SampleSeconds + 2.0, 2.0);
    EXPECT_GT(glm::length(ghost->poses.back().position - ghost->poses.front().position), 300.0f);

    testsupport::TemporaryFolder saves;
    AtLevelOne(saves);
    saves.Write(Ghost::FileName(1), recorded->Read(Ghost::FileName(1)));
    const RunResult again = Race(saves);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    char line[96];
    std::snprintf(line, sizeof line, "Ghost: level 1's best run (%.2f s) races beside you", ghost->seconds);
    EXPECT_THAT(again.output, HasSubstr(line));
    // The same time again is no better: the file stays as it was.
    EXPECT_EQ(saves.Read(Ghost::FileName(1)), recorded->Read(Ghost::FileName(1)));
}

TEST_F(Ghosts, TheBestRunStaysADamagedOneIsSetAsideAndNoneShowsWhereItWouldMislead) {
    const std::optional<Ghost> ghost = Read(*recorded);
    ASSERT_TRUE(ghost);
    Ghost otherCourse = *ghost;
    otherCourse.course ^= 1;
    struct Case {
        const char* name;
        std::string file;
        std::string settings;
        const char* line;     // in the output
        bool replaced;        // the race's run became the ghost
    };
    const Case cases[] = {
        {"a faster ghost", WithTime(*ghost, 20.0), "{}", "Ghost: level 1's best run (20.00 s) races beside you", false},
        {"a slower ghost", WithTime(*ghost, 90.0), "{}", "Ghost: level 1's best run (90.00 s) races beside you", true},
        {"switched off", WithTime(*ghost, 20.0), R"({"GhostsShown":"false"})",
         "Ghost: level 1 has a best run (20.00 s); ghosts are off in the settings", false},
        {"another course", otherCourse.Write(), "{}", "Ghost: ghost-1 was raced on another course; not shown", true},
        {"damaged", "downrush ghost 1\nlevel 1\ncourse zz\n", "{}",
         "error: Ghost: ghost-1:3: the course's fingerprint is 16 hex digits; moved it aside to ghost-1.damaged-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryFolder saves;
        AtLevelOne(saves, c.settings);
        saves.Write(Ghost::FileName(1), c.file);
        const RunResult run = Race(saves);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("downrush: race 1: level 1, place 1, "));
        EXPECT_THAT(run.output, HasSubstr(c.line));
        if (std::string(c.name) != "switched off") {
            EXPECT_THAT(run.output, Not(HasSubstr("ghosts are off")));
        }
        const std::string kept = saves.Read(Ghost::FileName(1));
        EXPECT_EQ(kept == recorded->Read(Ghost::FileName(1)), c.replaced);
        if (!c.replaced) {
            EXPECT_EQ(kept, c.file);
        }
        // A damaged file stays beside the new ghost, for a look.
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(saves.Path()))
            setAside |= entry.path().filename().string().starts_with("ghost-1.damaged-");
        EXPECT_EQ(setAside, std::string(c.name) == "damaged");
    }
}

}  // namespace
}  // namespace app::testing
