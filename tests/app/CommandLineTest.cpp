/*
 * Checks ParseCommandLine from both sides, and the help text besides. The parser returns a
 * variant: refused arguments give a ParseError, whose message is compared word for word, and
 * accepted ones give Options, whose fields are read back. Rewording a message in the parser
 * therefore means changing its row here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

// One refused command line: the arguments without a program name, and the whole message expected
// for them.
struct BadCase {
    std::vector<std::string> args;
    std::string message;
};

// The rows sit close to the limits: level 0 and level 2147483648 both fall just outside 1 to
// 2147483647. They also fix how a value is told from a flag: "--frames --headless" reports a
// missing number, while "--frames -3" takes -3 as the value and calls it negative. The last rows
// hold flags that are well formed but do not go with the chosen run.
TEST(CommandLine, BadFlagsAndValuesNameTheFlag) {
    const BadCase cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number of frames (0 or more)"},
        {{"--frames", "-3"}, "--frames: -3 is negative; the number of frames must be 0 or more"},
        {{"--frames", "--headless"}, "--frames needs a number of frames"},
        {{"--frame-time", "-0.5"}, "--frame-time: -0.5 is not positive; a frame must last more than 0 s (at most 1)"},
        {{"--frame-time", "-.5"}, "--frame-time: -.5 is not positive; a frame must last more than 0 s (at most 1)"},
        {{"--frames", "12x"}, "--frames: \"12x\" is not a whole number of frames (0 or more)"},
        {{"--frame-time", "0"}, "--frame-time: 0 is not positive; a frame must last more than 0 s (at most 1)"},
        {{"--frame-time", "2"}, "--frame-time: \"2\" is not a number of seconds in (0, 1]"},
        {{"--frame-time", "nan"}, "--frame-time: \"nan\" is not a number of seconds in (0, 1]"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--content", "--headless"}, "--content needs a folder"},
        {{"--course"}, "--course needs a level number"},
        {{"--course", "0"}, "--course: \"0\" is not a level number (a whole number from 1 to 2147483647)"},
        {{"--course", "2147483648"}, "--course: \"2147483648\" is not a level number (a whole number from 1 to 2147483647)"},
        {{"--course", "-4"}, "--course: \"-4\" is not a level number (a whole number from 1 to 2147483647)"},
        {{"--course-map", "x", "a.png"}, "--course-map: \"x\" is not a level number (a whole number from 1 to 2147483647)"},
        {{"--course-map", "3"}, "--course-map needs a PNG file after the level number"},
        {{"--view"}, "--view needs the number of a chunk of the course (0 is the start)"},
        {{"--view", "-1"}, "--view: \"-1\" is not the number of a chunk (a whole number from 0)"},
        {{"--view", "two"}, "--view: \"two\" is not the number of a chunk (a whole number from 0)"},
        {{"--car", "3"}, "--car goes with --drive"},
        {{"--drive", "--car", "fast"}, "--car: \"fast\" is not a car number (a whole number from 1 up)"},
        {{"--drive", "--car", "0"}, "--car: \"0\" is not a car number (a whole number from 1 up)"},
        {{"--car-sheet"}, "--car-sheet needs a file name (a .png picture)"},
        // None is the enumeration's empty member, not one of the events the message lists.
        {{"--event", "None"},
         "--event: \"None\" is not a game event; the events are Timer_, Settings_, StartLevel, ReadyToDrive, StartRace, "
         "GameOver, LevelWon, BuyRegular, BuyRare, ShowShop, HideShop, AdStarted, AdCompleted, AdReward"},
        // A value that looks negative is the flag's value, and says what is wrong with it.
        {{"--size", "-540x960"}, "--size: \"-540x960\" is not WIDTHxHEIGHT in pixels, each 16 to 8192"},
        // Flags that do not go with the run asked for.
        {{"--view", "3"}, "--view goes with --course N --screenshot FILE, not with the game"},
        {{"--course", "3", "--view", "3"}, "--view goes with --course N --screenshot FILE, not with --course N (which prints the course)"},
        {{"--course", "3", "--input", "script.txt"},
         "--input goes with runs that play frames: the game, --drive, --car-sheet, --course N --screenshot, not with "
         "--course N (which prints the course)"},
        {{"--course-map", "3", "map.png", "--size", "90x160"},
         "--size goes with runs that draw: the game, --drive, --car-sheet, --course N --screenshot, not with --course-map"},
        {{"--check-content", "--data-dir", "d"}, "--data-dir goes with the game and --drive, which keep saves, not with --check-content"},
        {{"--physics-fingerprint", "--content", "c"}, "--content goes with runs that read the content, not with --physics-fingerprint"},
        {{"--drive", "--event", "ShowShop"}, "--event goes with the game, not with --drive"},
        {{"--car-sheet", "a.png", "--screenshot", "b.png"}, "--screenshot goes with the game, --drive and --course N, not with --car-sheet"},
    };
    for (const BadCase& c : cases) {
        // Kept in a local because get_if returns a pointer into it, which the checks below still
        // read.
        const auto parsed = ParseCommandLine(c.args);
        const auto* error = std::get_if<ParseError>(&parsed);
        // ASSERT rather than EXPECT, since the next line dereferences the pointer. It ends the
        // test at the first row that parses, and prints that row's first argument, so each row
        // needs at least one.
        ASSERT_NE(error, nullptr) << c.args[0];
        EXPECT_EQ(error->message, c.message);
    }
}

TEST(CommandLine, GoodFlagsSetTheirOptions) {
    // Flags with and without values are mixed on purpose: --headless must not swallow the --frames
    // that follows it.
    const auto parsed = ParseCommandLine({"--headless", "--frames", "30", "--frame-time", "0.02",
                                          "--data-dir", "/tmp/d", "--content", "/tmp/c", "--fixed-step"});
    // If parsing failed, std::get throws and the test fails here. The reference points into
    // `parsed`, which has to outlive it.
    const auto& options = std::get<Options>(parsed);
    // No flag above picks another kind of run, so the mode is the game itself.
    EXPECT_EQ(options.mode, Mode::Play);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    // Compared with a tolerance of a few float steps, as 0.02 has no exact binary form.
    EXPECT_FLOAT_EQ(options.frameTime, 0.02f);
    EXPECT_TRUE(options.fixedStep);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.contentDir, "/tmp/c");

    // The folder after --check-content is optional and stands directly behind it, without
    // --content; this line and the next cover both forms.
    EXPECT_EQ(std::get<Options>(ParseCommandLine({"--check-content"})).contentDir, "");
    EXPECT_EQ(std::get<Options>(ParseCommandLine({"--check-content", "x"})).contentDir, "x");
    EXPECT_EQ(std::get<Options>(ParseCommandLine({"--help"})).mode, Mode::Help);
    // --content is accepted here because printing a course reads the content; the table above
    // shows it refused with --physics-fingerprint.
    const auto course = std::get<Options>(ParseCommandLine({"--course", "12", "--content", "c"}));
    EXPECT_EQ(course.mode, Mode::Course);
    EXPECT_EQ(course.courseLevel, 12);
    // 2147483647 is the largest level accepted, the largest 32-bit signed integer; one more is
    // refused in the table above. The level and the picture's file are two separate arguments
    // after the one flag.
    const auto map = std::get<Options>(ParseCommandLine({"--course-map", "2147483647", "out.png"}));
    EXPECT_EQ(map.mode, Mode::CourseMap);
    EXPECT_EQ(map.courseLevel, 2147483647);
    EXPECT_EQ(map.mapFile, "out.png");
    // --view is accepted only with both --course and --screenshot: the table above refuses it when
    // either is left out. Adding the two flags leaves the mode at Course.
    const auto view = std::get<Options>(ParseCommandLine({"--course", "50", "--view", "5", "--screenshot", "a.png"}));
    EXPECT_EQ(view.mode, Mode::Course);
    EXPECT_EQ(view.viewChunk, 5u);
    EXPECT_EQ(view.screenshot, "a.png");
    // --drive has to be there, as --car without it is an error.
    EXPECT_EQ(std::get<Options>(ParseCommandLine({"--drive", "--car", "34"})).carNumber, 34);
    const auto sheet = std::get<Options>(ParseCommandLine({"--car-sheet", "cars.png"}));
    EXPECT_EQ(sheet.mode, Mode::CarSheet);
    // The sheet's file name lands in the same field that --screenshot fills, and giving both flags
    // is refused in the table above.
    EXPECT_EQ(sheet.screenshot, "cars.png");
}

// The list is written by hand, so a new flag is checked only once it is added here. EXPECT carries
// on after a miss, and the streamed name tells which flag the help text lacks.
TEST(CommandLine, HelpListsEveryFlag) {
    for (const char* flag : {"--help", "--headless", "--frames", "--frame-time", "--fixed-step", "--data-dir", "--content",
                             "--check-content", "--course", "--course-map", "--view", "--car", "--car-sheet",
                             "--quiet"})
        EXPECT_NE(HelpText().find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
