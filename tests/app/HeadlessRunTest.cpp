#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/RunBinary.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/downrush-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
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

}  // namespace
}  // namespace app
