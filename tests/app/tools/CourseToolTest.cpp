// The course tools as a user runs them: --course, --course-map, and the course rules in
// --check-content, on the real content and on a copy with one fault put in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;
using ::testing::StartsWith;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CourseTool, PrintsOneLinePerChunkAndTheSameFingerprintEveryTime) {
    const auto first = RunDownrush("--course 2 --quiet");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto lines = Lines(first.output);
    ASSERT_GE(lines.size(), 18u);  // the start, 15 ordinary chunks, the finish, the fingerprint
    EXPECT_THAT(lines.front(), StartsWith("chunks/start  position 0.000 0.000 0.000  rotation 0.000 0.000 0.000"));
    EXPECT_THAT(lines.back(), ::testing::MatchesRegex("fingerprint [0-9a-f]{16}"));
    EXPECT_EQ(RunDownrush("--course 2 --quiet").output, first.output);
    EXPECT_NE(RunDownrush("--course 3 --quiet").output, first.output);

    // Without --quiet the generator's own lines come too (on stderr).
    const auto chatty = RunDownrush("--course 2");
    EXPECT_THAT(chatty.output, HasSubstr("Trying chunk: "));
    EXPECT_THAT(chatty.output, HasSubstr(lines.back()));
}

TEST(CourseTool, ALevelThatIsNotAPositiveNumberNamesTheFlag) {
    for (const char* args : {"--course 0", "--course x", "--course-map -1 a.png", "--course-map 3"}) {
        const auto run = RunDownrush(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_THAT(run.output, HasSubstr(std::string(args).substr(0, std::string(args).find(' ')))) << args;
    }
}

TEST(CourseTool, DrawsAMapWithoutADisplay) {
    testsupport::TemporaryFolder folder;
    const std::string file = folder.File("level50.png");
    const auto run = RunDownrush("--course-map 50 " + Quote(file) + " --quiet", "SDL_VIDEODRIVER=dummy DISPLAY=");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string png = folder.Read("level50.png");
    ASSERT_GT(png.size(), 2000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    const auto unwritable = RunDownrush("--course-map 50 " + Quote(folder.File("no/such/folder.png")) + " --quiet");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.output, HasSubstr("no/such/folder.png: cannot write the picture"));
}

TEST(CourseTool, DrawsTheCourseAsAPlayerSeesIt) {
    testsupport::TemporaryFolder folder;
    const std::string picture = folder.File("start.png");
    // The chunk is checked before anything is drawn, so this needs no display.
    const auto nowhere = RunDownrush("--course 1 --view 99 --quiet --screenshot " + Quote(picture));
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_THAT(nowhere.output, HasSubstr("--view 99: level 1's course has 17 chunks (0 to 16)"));
    EXPECT_FALSE(std::filesystem::exists(picture));
    if (!DOWNRUSH_DESKTOP) GTEST_SKIP() << "a build without the desktop window";
    // Mesa's driver leaks a little at exit (see the screenshot tests): errors are checked, not leaks.
    for (const char* view : {"", " --view 3"}) {
        const auto run = RunDownrush("--course 1" + std::string(view) + " --quiet --size 120x160 --frames 1 --screenshot " +
                                         Quote(picture),
                                     "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(run.exitCode, 0) << view << run.output;
        EXPECT_GT(folder.Read("start.png").size(), 1000u) << view;
    }
}

// A copy of the real content with one start chunk that has lost its grid.
class BrokenCourse : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(DOWNRUSH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::ifstream in(content + "/chunks/start.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // The grid component becomes a second, switched-off LevelChunk.
        const std::string grid = "\"type\": \"StartingPositions\",";
        const size_t at = json.find(grid);
        ASSERT_NE(at, std::string::npos);
        const size_t end = json.find(']', at);
        json.replace(at, end + 1 - at, "\"type\": \"LevelChunk\", \"enabled\": false");
        std::ofstream(content + "/chunks/start.json") << json;
    }
    testsupport::TemporaryFolder folder;
    const std::string content = folder.File("content");
};

TEST_F(BrokenCourse, TheCheckAndTheCourseToolReportItWithFileAndField) {
    const std::string line = content +
                             "/chunks/start.json: /root/components/0/StartChunk: a start chunk needs "
                             "StartingPositions on its root: the cars have no grid";
    const auto check = RunDownrush("--check-content " + Quote(content));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.output, HasSubstr(line));
    const auto course = RunDownrush("--course 1 --quiet --content " + Quote(content));
    EXPECT_EQ(course.exitCode, 1);
    EXPECT_THAT(course.output, HasSubstr(line));

    const auto good = RunDownrush("--check-content");
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

}  // namespace
}  // namespace app
