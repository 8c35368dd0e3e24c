// Whole races: the game played headless by the autopilot through the pointer, twenty races,
// and what the saves and the analytics file hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Analytics.h"
#include "engine/core/DataDirectory.h"
#include "race/Progression.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/Storage.h"

namespace app::testing {
namespace {

struct Race {
    int level, place;
    double seconds;
    std::string outcome;
    int gate;  // the multiplier gate passed last, 0 for none
    int stunts;
    int coins;
};

// The race lines: "downrush: race 3: level 2, place 1, 41.37 s, won, gate x2, 1 stunt, 30 coins, 2 knocked out".
std::vector<Race> Races(const std::string& output) {
    std::vector<Race> races;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        Race race{};
        int index = 0, used = 0;
        if (std::sscanf(text.c_str(), "downrush: race %d: level %d, place %d, %lf s, %n", &index, &race.level, &race.place,
                        &race.seconds, &used) != 4 || used == 0)
            continue;
        const std::string rest = text.substr(static_cast<size_t>(used));
        const size_t comma = rest.find(", ");
        if (comma == std::string::npos) continue;
        race.outcome = rest.substr(0, comma);
        const char* tail = rest.c_str() + comma + 2;
        int read = 0;
        if (std::sscanf(tail, "gate x%d, %n", &race.gate, &read) == 1 && read > 0) {
            tail += read;
        } else if (std::strncmp(tail, "no gate, ", 9) == 0) {
            tail += 9;
        } else {
            continue;
        }
        if (std::sscanf(tail, "%d stunt%*[s], %d coins", &race.stunts, &race.coins) != 2 &&
            std::sscanf(tail, "%d stunt, %d coins", &race.stunts, &race.coins) != 2)
            continue;
        races.push_back(race);
    }
    return races;
}

// Twenty races in four runs of five (each well within the test time limit of a debug build):
// from a fresh start, and from levels 6, 11 and 16 with the coins their wins would have
// brought. The sanitizer builds play two each.
#if defined(__SANITIZE_ADDRESS__)
constexpr int RacesPerRun = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int RacesPerRun = 2;
#else
constexpr int RacesPerRun = 5;
#endif
#else
constexpr int RacesPerRun = 5;
#endif

constexpr const char* FrameTime = "0.02";

// Each run as the browser tests replay it (tests/web/races.test.mjs): the saves it starts
// from, its flags and what it printed, beside the program in autopilot-races/.
void Record(int firstLevel, const std::vector<std::pair<std::string, std::string>>& saves, const RunResult& run) {
    const std::filesystem::path folder = std::filesystem::path(DOWNRUSH_BINARY).parent_path() / "autopilot-races";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder / ("from-level-" + std::to_string(firstLevel) + ".txt"));
    out << "# downrush --headless --autopilot, as tests/app/AutopilotRaceTest.cpp ran it\n"
        << "levels: " << RacesPerRun << "\nframe-time: " << FrameTime << "\nexit: " << run.exitCode << "\n";
    for (const auto& [name, text] : saves) out << "save " << name << ": " << text << "\n";
    out << run.output;
}

void PlayAndCheck(int firstLevel, int startCoins) {
    testsupport::TemporaryFolder folder;
    std::vector<std::pair<std::string, std::string>> start;
    if (firstLevel > 1) {
        start = {{"bucketsList", R"(["default"])"},
                 {"default", R"({"Car01":"1","SelectedCar":"\"Car01\"","CurrentLevelNumber":")" +
                                 std::to_string(firstLevel) + R"(","Coins":")" + std::to_string(startCoins) + R"("})"}};
        for (const auto& [name, text] : start) folder.Write(name, text);
    }
    const RunResult run = RunDownrush("--headless --autopilot --levels " + std::to_string(RacesPerRun) +
                                      " --frame-time " + FrameTime + " --quiet --data-dir " + Quote(folder.Path()));
    Record(firstLevel, start, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Race> races = Races(run.output);
    ASSERT_EQ(races.size(), static_cast<size_t>(RacesPerRun)) << run.output;
    EXPECT_NE(run.output.find("downrush: " + std::to_string(RacesPerRun) + " races: "), std::string::npos);

    int level = firstLevel, coins = startCoins, wins = 0, gates = 0, stunts = 0;
    for (const Race& race : races) {
        SCOPED_TRACE(race.level);
        EXPECT_EQ(race.level, level);  // a win moves on, a loss retries the level
        EXPECT_LE(race.seconds, 120.0);
        EXPECT_GT(race.seconds, 10.0);
        EXPECT_GE(race.gate, 0);
        EXPECT_LE(race.gate, 5);
        if (race.outcome == "won") {
            EXPECT_EQ(race.place, 1);
            coins += 10 * std::max(race.gate, 1);  // the gate driven through last multiplies the win
            ++level;
            ++wins;
            gates += race.gate > 1;
        }
        stunts += race.stunts;
        EXPECT_EQ(race.coins, coins);
    }
    // A driver that keeps to the road wins most early races (three of five; of the sanitizer
    // builds' two, one: level 11 is lost once before it is won); from level 3 on the courses
    // end behind multiplier gates, and it takes a good one.
    EXPECT_GE(wins * 2, RacesPerRun) << run.output;
    if (firstLevel >= 3 && wins > 0) {
        EXPECT_GT(gates, 0) << run.output;
    }
    // Past the first canyons it spins a stunt on some of them.
    if (firstLevel >= 11) {
        EXPECT_GT(stunts, 0) << run.output;
    }

    // The saves: the level reached and the coins.
    engine::DiskDataDirectory saves(folder.Path());
    toolkit::Storage storage(saves);
    EXPECT_EQ(storage.GetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{0}), level);
    EXPECT_EQ(storage.GetValue(toolkit::StorageIds::Coins, int32_t{-1}), coins);
    // Each level 11, 21, … reached unlocks the next progress car (Car46 on) and selects it; a
    // start at level 11 unlocks none.
    int unlocks = 0;
    for (int reached = firstLevel + 1; reached <= level; ++reached) unlocks += (reached - 1) % 10 == 0 ? 1 : 0;
    EXPECT_EQ(storage.GetValue(toolkit::StorageIds::SelectedCar, std::string()),
              unlocks ? "Car" + std::to_string(45 + unlocks) : std::string("Car01"));
    EXPECT_EQ(storage.GetValue(toolkit::StorageIds::Car01, int32_t{0}), 1);

    // Analytics: a start and an end for every race; a win reports the next level.
    const engine::AnalyticsLog log = engine::Analytics::Read(saves);
    EXPECT_TRUE(log.problems.empty());
    ASSERT_EQ(log.events.size(), 2 * races.size());
    for (size_t i = 0; i < races.size(); ++i) {
        const Race& race = races[i];
        const engine::AnalyticsEvent& start = log.events[2 * i];
        const engine::AnalyticsEvent& end = log.events[2 * i + 1];
        EXPECT_EQ(start.status, engine::ProgressionStatus::Start);
        EXPECT_EQ(start.progression, race::ProgressionName(race.level));
        EXPECT_EQ(start.score, 0);
        if (race.outcome == "won") {
            EXPECT_EQ(end.status, engine::ProgressionStatus::Complete);
            EXPECT_EQ(end.progression, race::ProgressionName(race.level + 1));
            EXPECT_EQ(end.score, 1);
        } else {
            EXPECT_EQ(end.status, engine::ProgressionStatus::Fail);
            EXPECT_EQ(end.progression, race::ProgressionName(race.level));
            EXPECT_EQ(end.score, race.outcome == "fell" ? 999 : race.place);
        }
    }
}

TEST(AutopilotRace, FromAFreshStartRacesEndInTimeAndTheSavesAndAnalyticsSayWhatHappened) { PlayAndCheck(1, 0); }
TEST(AutopilotRace, FromLevelSix) { PlayAndCheck(6, 50); }
TEST(AutopilotRace, FromLevelElevenNoProgressCarIsGivenAgainAtStart) { PlayAndCheck(11, 100); }
TEST(AutopilotRace, FromLevelSixteen) { PlayAndCheck(16, 150); }

}  // namespace
}  // namespace app::testing
