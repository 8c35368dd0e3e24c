/*
 * Runs the game program with command-line flags and judges it from outside, by its exit code, its
 * printed text and the picture it leaves. The fixture gives each screenshot test a temporary
 * folder, used both as data folder and as the place for the picture, and skips the test in a build
 * without a window. The headless tests at the end stand outside the fixture, so that skip does not
 * touch them. A run that fails to draw or write exits with 1, a refused flag with 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;

// Mesa's GL driver leaks a little and is unloaded before the leak check can name it (see the
// windowed run), so these runs are checked for errors but not for leaks.
constexpr const char* Offscreen = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DOWNRUSH_DESKTOP) GTEST_SKIP() << "a build without the desktop window";
    }
    // Must stay declared before dir, which is initialised from it.
    testsupport::TemporaryFolder folder;
    const std::string dir = folder.Path();
};

// Width and height from the PNG header.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes end just after the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. A missing or shorter file fails the read and gives 0 by 0, which no test expects.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG numbers are stored high byte first, so 0, 0, 0, 160 reads as 160.
    auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be(16), be(20)};
}

TEST_F(ScreenshotTest, WritesTheLastFrameAtTheSizeAskedAndCountsTheDraws) {
    const std::string picture = dir + "/title.png";
    const auto run = RunDownrush("--screenshot " + Quote(picture) + " --frames 3 --size 90x160 --stats --data-dir " +
                                     Quote(dir),
                                 Offscreen);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(PngSize(picture), std::make_pair(90, 160));
    EXPECT_THAT(run.output, HasSubstr("rendered 3 frames with the"));
    EXPECT_THAT(run.output, HasSubstr("Picture: " + picture + " (90x160, frame 3)"));
}

TEST_F(ScreenshotTest, WithoutAGlContextItSaysSoInOneLineAndFails) {
    const auto run = RunDownrush("--screenshot " + Quote(dir + "/x.png") + " --quiet --data-dir " + Quote(dir),
                                 "SDL_VIDEODRIVER=no-such-driver ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("cannot draw " + dir + "/x.png: no OpenGL ES 3 context"));
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}

TEST_F(ScreenshotTest, APictureThatCannotBeWrittenIsAnError) {
    const auto run = RunDownrush("--screenshot " + Quote(dir + "/missing/x.png") + " --frames 1 --quiet --data-dir " +
                                     Quote(dir),
                                 Offscreen);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(dir + "/missing/x.png: cannot write the picture"));
}

TEST(ScreenshotFlags, BadSizesAreRefusedByName) {
    // 10x10 and 9000x100 are well formed, so they test the limits and the others the parsing.
    for (const char* size : {"540", "10x10", "axb", "540x-960", "9000x100"}) {
        const auto run = RunDownrush(std::string("--size ") + size + " --headless --frames 1");
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_THAT(run.output, HasSubstr("--size")) << size;
    }
}

TEST(HeadlessStats, TheNullRendererCountsTheDrawsOfTheTitleScene) {
    testsupport::TemporaryFolder folder;
    const auto run = RunDownrush("--headless --quiet --stats --frames 5 --data-dir " + Quote(folder.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("rendered 5 frames with the null renderer"));
    // The colon and space matter: a good average such as 10.0 also contains "0.0 draw calls".
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr(": 0.0 draw calls")));
}

}  // namespace
}  // namespace app
