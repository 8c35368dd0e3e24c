// The designers' difficulty report: a page with a row per level, the same on one process as on
// several, and the marks it puts on a level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/DifficultyReport.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The table's rows of levels, marked or not (the header row has no <td>).
size_t Rows(const std::string& page) {
    size_t rows = 0;
    // A row opens with one of two texts, and neither contains the other, so no row is counted
    // twice. Searching again from `at + 1` steps past the match just counted; from `at` it would
    // find the same one for ever.
    for (const char* start : {"<tr><td>", "<tr class=\"marked\"><td>"})
        for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) ++rows;
    return rows;
}

TEST(DifficultyReport, ThreeLevelsGiveAPageOfThreeRowsTheSameOnOneProcessAsOnThree) {
    testsupport::TemporaryFolder folder;
    const auto spread = RunDownrush("--report 1-3 " + Quote(folder.File("three.html")) + " --attempts 1 --jobs 3");
    ASSERT_EQ(spread.exitCode, 0) << spread.output;
    // Three levels with one attempt each make three races. The expected text stops at "in "
    // because the time that follows changes from run to run.
    EXPECT_THAT(spread.output, HasSubstr("three.html: 3 races on 3 processes in "));
    const std::string page = folder.Read("three.html");
    EXPECT_EQ(Rows(page), 3u) << page;
    EXPECT_THAT(page, HasSubstr("<svg viewBox="));
    // Self-contained: nothing fetched, nothing run.
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;

    // The second page goes to its own file and must equal the first byte for byte. So nothing that
    // depends on the run, such as the file's name, the number of processes or the time taken, may
    // appear in the page.
    const auto alone = RunDownrush("--report 1-3 " + Quote(folder.File("one.html")) + " --attempts 1 --jobs 1");
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_EQ(folder.Read("one.html"), page);
}

TEST(DifficultyReport, ARaceReadsBackExactlyAndBadArgumentsAreNamed) {
    ReportRace race;
    race.level = 12;
    race.attempt = 2;
    race.seed = ReportSeed(12, 2);
    race.place = 3;
    // A third of a tenth has no short decimal form, so the written text must carry enough digits
    // to give back the identical double.
    race.seconds = 41.366666666666667;
    race.outcome = "lost at finish";
    race.tally.falls = 2;
    race.gate = 3;
    race.stunts = 1;
    race.tally.firstFallSeconds = 7.1;
    race.tally.winnerSeconds = 39.95;
    const std::optional<ReportRace> read = ReportRace::Parse(race.Write());
    // Stops the test here when parsing fails, since the lines below dereference the optional.
    ASSERT_TRUE(read);
    // Writing the parsed race again compares all the written fields at once. The outcome is also
    // checked by itself because it holds spaces, which must not cut it short.
    EXPECT_EQ(read->Write(), race.Write());
    EXPECT_EQ(read->seconds, race.seconds);
    EXPECT_EQ(read->outcome, "lost at finish");

    testsupport::TemporaryFolder folder;
    const std::pair<std::string, const char*> bad[] = {
        {"--report 3-1 x.html", "--report: \"3-1\" is not levels FIRST-LAST"},
        {"--report 1-3", "--report needs an HTML file after the levels"},
        {"--report 1-3 x.html --attempts 0", "--attempts: \"0\" is not a number from 1 to 1000"},
        {"--report 1-3 " + Quote(folder.File("no/such/x.html")), "no/such/x.html cannot be written"},
        {"--jobs 2", "--jobs goes with"},
    };
    // Only a non-zero exit is asked for, as the cases mix bad arguments with a file that cannot be
    // written.
    for (const auto& [args, message] : bad) {
        const auto run = RunDownrush(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_THAT(run.output, HasSubstr(message)) << args;
    }
}

// Attempts differ as a person's do, and an attempt is the same again from its seed.
TEST(DifficultyReport, TheAutopilotOnASeedDrivesTheSameAndOnAnotherDifferently) {
    // Each race gets a fresh data folder, so nothing saved by one run can reach the next and the
    // seed is the only difference. Only the first line of the output is compared.
    auto race = [](const char* seed) {
        testsupport::TemporaryFolder saves;
        const auto run = RunDownrush(std::string("--headless --autopilot --levels 1 --frame-time 0.02 --quiet --seed ") + seed +
                                     " --data-dir " + Quote(saves.Path()));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output.substr(0, run.output.find('\n'));
    };
    const std::string seven = race("7");
    EXPECT_THAT(seven, HasSubstr("downrush: race 1: level 1, "));
    EXPECT_EQ(race("7"), seven);
    EXPECT_NE(race("8"), seven);
}

// A level's marks from its attempts: `wins` in attempt order, the winner's times.
TEST(DifficultyReport, ALevelIsMarkedWhenTheAutopilotFailsTwiceInARowOrTheWinnerLeavesTheBand) {
    struct Case {
        const char* name;
        std::vector<bool> wins;
        std::vector<double> winner;  // −1: no car finished
        std::vector<std::string> marks;
    };
    // The time judged is the median: 25, 29 and 45 average 33, inside the band, yet are marked for
    // 29. A −1 is left out, so −1 and 40 give 40 and no mark.
    const std::vector<Case> cases = {
        {"wins in the band", {true, false, true}, {35, 36, 40}, {}},
        {"two losses in a row", {true, false, false}, {35, 36, 40}, {"the autopilot fails twice in a row"}},
        {"too quick", {true, true, true}, {25, 29, 45}, {"the winner's time, 29.0 s, is outside 30-50 s"}},
        {"too slow, its median", {true, true, true}, {45, 52, 55}, {"the winner's time, 52.0 s, is outside 30-50 s"}},
        {"nobody finishes", {false, false}, {-1, -1}, {"the autopilot fails twice in a row", "no car finishes"}},
        {"the median of those that finished", {true, true}, {-1, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportLevel level;
        // `wins` sets the number of races and also indexes `winner`, so both lists in a case need
        // the same length.
        for (size_t i = 0; i < c.wins.size(); ++i) {
            ReportRace race;
            race.attempt = static_cast<int32_t>(i);
            race.outcome = c.wins[i] ? "won" : "fell";
            race.tally.winnerSeconds = c.winner[i];
            level.races.push_back(race);
        }
        // Compares whole lists, so the order of the marks counts, and an extra mark fails as a
        // lacking one does.
        EXPECT_EQ(level.Marks(), c.marks);
    }
}

}  // namespace
}  // namespace app::testing
