// downrush --input FILE: scripted fingers, refused line by line when wrong, and driving the
// widget test screen in a picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ui/Sprite.h"
#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using testing::Quote;
using testing::RunDownrush;

class InputScriptRun : public ::testing::Test {
protected:
    std::string Script(const std::string& text) {
        folder.Write("input.txt", text);
        return folder.File("input.txt");
    }
    std::string Headless(const std::string& script) {
        return "--headless --frames 30 --data-dir " + Quote(folder.Path()) + " --input " + Quote(script);
    }
    testsupport::TemporaryFolder folder;
};

TEST_F(InputScriptRun, AGoodScriptPlaysThroughTheRun) {
    const std::string script = Script("# a drag\n2 down 0 270 600\n3 move 0 300 600\n9 up 0 300 600\n");
    const auto run = RunDownrush(Headless(script));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Input: " + script + " (3 pointer events until frame 9)"));
}

TEST_F(InputScriptRun, ABadLineIsOneErrorNamingTheFileAndLineAndExitsWith2) {
    const std::string script = Script("2 down 0 270 600\n3 drag 0 300 600\n");
    const auto run = RunDownrush(Headless(script));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "downrush: " + script + ":2: \"drag\" is not down, move or up\n");

    // Positions are checked against the screen of the run.
    const auto small = RunDownrush(Headless(Script("1 down 0 270 600\n")) + " --size 200x400");
    EXPECT_EQ(small.exitCode, 2);
    EXPECT_THAT(small.output, HasSubstr(":1: x 270 is off the screen (0 to 200 pixels)"));
}

TEST_F(InputScriptRun, AMissingScriptIsNamed) {
    const auto run = RunDownrush(Headless(folder.File("none.txt")));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(folder.File("none.txt") + ": cannot be read"));
    EXPECT_EQ(RunDownrush("--input").exitCode, 2);
}

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::Sprite& picture, int x, int y) {
    const engine::Color32 c = picture.PixelAt(x, y);
    return {c.r, c.g, c.b};
}

// The widget screen at 540 x 960 with a finger holding the "Pressed" button: the script's
// fingers reached the buttons through the real input path, and every kind of widget drew.
TEST_F(InputScriptRun, TheWidgetScreenDrawsEveryWidgetAndAHeldButtonLooksPressed) {
    if (!DOWNRUSH_DESKTOP) GTEST_SKIP() << "a build without the desktop window";
    const std::string picture = folder.File("widgets.png");
    const std::string fixtures = DOWNRUSH_FIXTURES_DIR;
    const auto run = RunDownrush("--content " + Quote(fixtures + "/widgets") + " --screenshot " + Quote(picture) +
                                     " --frames 20 --quiet --data-dir " + Quote(folder.Path()) + " --input " +
                                     Quote(fixtures + "/widgets/press-540x960.txt"),
                                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(picture, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Sprite decoded;
    std::string error;
    ASSERT_TRUE(decoded.LoadPng(bytes, picture, error)) << error;
    const engine::Sprite& image = decoded;

    const Pixel play = At(image, 60, 184), pressed = At(image, 216, 184), locked = At(image, 372, 184);
    EXPECT_NEAR(play.b, 254, 3);
    EXPECT_LT(pressed.b, play.b - 30);  // darker while held
    EXPECT_GT(locked.r, play.r + 40);   // faded: not interactable
    EXPECT_LT(At(image, 64, 262).r, 100);   // "Sound" is checked
    EXPECT_GT(At(image, 290, 262).r, 240);  // "Vibration" is not
    EXPECT_GT(At(image, 200, 564).g, At(image, 200, 564).r + 80);  // the bar's fill is green
    EXPECT_GT(At(image, 400, 564).r, 200);                          // past 60 % it is empty
}

}  // namespace
}  // namespace app
