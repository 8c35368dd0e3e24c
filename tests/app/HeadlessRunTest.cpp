#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;

class HeadlessRun : public ::testing::Test {
protected:
    testsupport::TemporaryFolder folder;
    const std::string dir = folder.Path();
};

TEST_F(HeadlessRun, HelpAndBadFlags) {
    const auto help = RunDownrush("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));

    const auto bad = RunDownrush("--frames many");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output, "downrush: --frames: \"many\" is not a whole number of frames (0 or more) (see downrush --help)\n");
}

TEST_F(HeadlessRun, RunsTheFramesAndSummarises) {
    const auto run = RunDownrush("--headless --quiet --frames 120 --data-dir " + Quote(dir));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("120 frames, 2.00 s of game time, 100 physics steps"));
}

TEST_F(HeadlessRun, AnUnusableDataFolderIsOneClearError) {
    const std::string file = dir + "/plain-file";
    std::ofstream(file) << "x";
    const auto run = RunDownrush("--headless --frames 1 --data-dir " + Quote(file + "/saves"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(file + "/saves"));
}

TEST_F(HeadlessRun, LoadsAndUsesTheSavesInTheDataFolder) {
    std::ofstream(dir + "/bucketsList") << R"(["default"])";
    std::ofstream(dir + "/default") << R"({"CurrentLevelNumber":"3","Coins":"40"})";
    const auto run = RunDownrush("--headless --quiet --frames 10 --data-dir " + Quote(dir));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("saves in " + dir + ": level 3, 40 coins"));
}

TEST_F(HeadlessRun, ADamagedSaveIsKeptAsideAndTheGameStarts) {
    std::ofstream(dir + "/bucketsList") << R"(["default"])";
    std::ofstream(dir + "/default") << R"({"Coins":"40")";  // cut short
    const auto run = RunDownrush("--headless --quiet --frames 10 --data-dir " + Quote(dir));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("level 1, 0 coins"));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        keptAside |= entry.path().filename().string().starts_with("default.damaged-");
    EXPECT_TRUE(keptAside);
}

TEST_F(HeadlessRun, ContentCheckPassesOnTheGameAndNamesProblemsElsewhere) {
    const auto good = RunDownrush("--check-content");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_THAT(good.output, HasSubstr("templates, "));

    std::filesystem::create_directories(dir + "/chunks");
    std::ofstream(dir + "/chunks/bad.json") << R"({"root": {"components": [{"type": "NoSuchThing"}]}})";
    const auto bad = RunDownrush("--check-content " + Quote(dir));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_THAT(bad.output, HasSubstr("chunks/bad.json: /root/components/0"));

    const auto play = RunDownrush("--headless --frames 1 --content " + Quote(dir) + " --data-dir " + Quote(dir));
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_THAT(play.output, HasSubstr("NoSuchThing"));
}

TEST_F(HeadlessRun, WindowedRunsOffscreenOrFallsBackToHeadless) {
    // Mesa's GL driver leaks a little and is unloaded before the leak check can name it, so
    // the sanitizer build checks this one run for errors but not for leaks.
    const auto run = RunDownrush("--frames 5 --data-dir " + Quote(dir),
                                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("downrush: 5 frames"));
    EXPECT_THAT(run.output, ::testing::AnyOf(HasSubstr("Window: offscreen"), HasSubstr("running headless")));
}

}  // namespace
}  // namespace app
