#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/app/RunBinary.h"
#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Quote;
using testing::RunDownrush;

class HeadlessRun : public ::testing::Test {
protected:
    testsupport::TemporaryFolder folder;
    // Initialised from the folder, so it must stay declared after it: members are built in
    // declaration order.
    const std::string dir = folder.Path();
};

TEST_F(HeadlessRun, HelpAndBadFlags) {
    const auto help = RunDownrush("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--data-dir DIR"));

    const auto bad = RunDownrush("--frames many");
    EXPECT_EQ(bad.exitCode, 2);
    // Compared whole, not by substring: stdout and stderr are captured together, so this also
    // proves that nothing else was printed.
    EXPECT_EQ(bad.output, "downrush: --frames: \"many\" is not a whole number of frames (0 or more) (see downrush --help)\n");
}

TEST_F(HeadlessRun, RunsTheFramesAndSummarises) {
    const auto run = RunDownrush("--headless --quiet --frames 120 --data-dir " + Quote(dir));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The level is set up at the end of the first frame and its steps begin there: 119 frames
    // of 1/60 s hold 99 whole steps of 0.02 s.
    EXPECT_THAT(run.output, HasSubstr("120 frames, 2.00 s of game time, 99 physics steps"));
}

TEST_F(HeadlessRun, AnUnusableDataFolderIsOneClearError) {
    const std::string file = dir + "/plain-file";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game runs. A regular file as the parent makes it impossible to create "saves" below it.
    std::ofstream(file) << "x";
    const auto run = RunDownrush("--headless --frames 1 --data-dir " + Quote(file + "/saves"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr(file + "/saves"));
}

TEST_F(HeadlessRun, LoadsAndUsesTheSavesInTheDataFolder) {
    // The list names the buckets and each bucket is a file of that name, so both files are needed.
    // The numbers are stored as JSON strings.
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
    // The coins pair is complete in the damaged text, yet the run must report the defaults: a
    // broken file is not used in part.
    EXPECT_THAT(run.output, HasSubstr("level 1, 0 coins"));
    // Only the start of the kept file's name is fixed here, so the folder is searched by prefix.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        keptAside |= entry.path().filename().string().starts_with("default.damaged-");
    EXPECT_TRUE(keptAside);
}

// Unreadable is not damaged: a save the game may not read, a folder where one belongs or a file
// far larger than any save stops the start with a line naming it, and nothing is touched
// (once, such a save was set aside and the player saw level 1 with 0 coins, or every later
// save failed while the game ran on).
TEST_F(HeadlessRun, ASaveTheGameCannotUseStopsTheStartAndIsLeftAsItIs) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string problem;  // after the folder's path
    };
    const Case cases[] = {
        {"no permission to read",
         [](const std::string& saves) { fs::permissions(saves + "/default", fs::perms::none); },
         "cannot read SAVES/default: Permission denied"},
        {"a folder",
         [](const std::string& saves) {
             fs::remove(saves + "/default");
             fs::create_directory(saves + "/default");
         },
         "SAVES/default is a folder, where the save file \"default\" belongs"},
        {"far too large",
         [](const std::string& saves) { fs::resize_file(saves + "/default", 200u << 20); },
         "cannot read SAVES/default: it is 209715200 bytes, more than the 8388608 a file of the game's may have"},
    };
    // Root reads through permissions: run as nobody then.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    fs::permissions(dir, fs::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saves = dir + "/" + c.what;
        fs::create_directory(saves);
        fs::permissions(saves, fs::perms::all);
        std::ofstream(saves + "/bucketsList") << R"(["default"])";
        std::ofstream(saves + "/default") << R"({"CurrentLevelNumber":"7","Coins":"50"})";
        c.make(saves);
        const auto run = RunDownrush("--headless --frames 1 --data-dir " + Quote(saves), asUser);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        std::string problem = c.problem;
        problem.replace(problem.find("SAVES"), 5, saves);
        EXPECT_THAT(run.output, HasSubstr("downrush: " + problem + "\n"));
        EXPECT_THAT(run.output, HasSubstr("downrush: the saves in " + saves + " are left as they are"));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_THAT(names, ::testing::ElementsAre("bucketsList", "default"));
    }
}

TEST_F(HeadlessRun, ContentCheckPassesOnTheGameAndNamesProblemsElsewhere) {
    const auto good = RunDownrush("--check-content");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_THAT(good.output, HasSubstr("templates, "));

    std::filesystem::create_directories(dir + "/chunks");
    std::ofstream(dir + "/chunks/bad.json") << R"({"root": {"components": [{"type": "NoSuchThing"}]}})";
    const auto bad = RunDownrush("--check-content " + Quote(dir));
    EXPECT_EQ(bad.exitCode, 1);
    // The path counts from zero: the first entry of "components" in "root" is /root/components/0.
    EXPECT_THAT(bad.output, HasSubstr("chunks/bad.json: /root/components/0"));

    // The same bad folder is now played instead of checked, and must stop the game too.
    const auto play = RunDownrush("--headless --frames 1 --content " + Quote(dir) + " --data-dir " + Quote(dir));
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_THAT(play.output, HasSubstr("NoSuchThing"));
}

// The check passes exactly when the game would start: both read the same folders and need
// the same scene template.
TEST_F(HeadlessRun, TheContentCheckAndTheGameAgree) {
    struct Case {
        std::string folder;
        std::string problem;
    };
    namespace fs = std::filesystem;
    const std::string empty = dir + "/empty";
    fs::create_directories(empty);
    const std::string loop = dir + "/loop";
    fs::create_symlink(loop, loop);
    // A folder the game cannot read: the game would start without what it holds.
    const std::string locked = dir + "/locked";
    fs::copy(DOWNRUSH_CONTENT_DIR, locked, fs::copy_options::recursive);
    fs::create_directories(locked + "/chunks");
    std::ofstream(locked + "/chunks/ramp.json") << R"({"root": {}})";
    fs::permissions(locked + "/chunks", fs::perms::none);
    // The font of the folder given is the one read: here, a damaged one.
    const std::string font = dir + "/font";
    fs::copy(DOWNRUSH_CONTENT_DIR, font, fs::copy_options::recursive);
    fs::copy_file(std::string(DOWNRUSH_FIXTURES_DIR) + "/fonts/cut_short.glyphs", font + "/fonts/DejaVuSans.glyphs",
                  fs::copy_options::overwrite_existing);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string saves = dir + "/saves";
    fs::create_directories(saves);
    fs::permissions(saves, fs::perms::all);
    const Case cases[] = {
        {empty, empty + ": has no template \"scene\" (scene.json), which the game starts from"},
        {loop, "content directory " + loop + " cannot be used: Too many levels of symbolic links"},
        {locked, locked + "/chunks: cannot be read: Permission denied"},
        {font, font + "/fonts/DejaVuSans.glyphs:3: the file ends before its missing glyph"},
    };
    // Root reads through permissions: run as nobody then.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto check = RunDownrush("--check-content " + Quote(c.folder), asUser);
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_THAT(check.output, HasSubstr(c.problem + "\n"));
        const auto play = RunDownrush("--headless --frames 1 --content " + Quote(c.folder) + " --data-dir " + Quote(saves), asUser);
        EXPECT_EQ(play.exitCode, 1);
        EXPECT_THAT(play.output, HasSubstr("downrush: " + c.problem + "\n"));
    }
}

TEST_F(HeadlessRun, NegativeNumbersAndUnusableFoldersNameTheRealCause) {
    EXPECT_THAT(RunDownrush("--frames -5").output, HasSubstr("--frames: -5 is negative"));
    EXPECT_THAT(RunDownrush("--frame-time -0.1").output, HasSubstr("--frame-time: -0.1 is not positive"));
    // Skipped where there is no such folder. It exists but takes no new files, so an error saying
    // that it is missing would mislead.
    if (std::filesystem::is_directory("/proc/1")) {
        const auto run = RunDownrush("--headless --frames 1 --data-dir /proc/1");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.output, Not(HasSubstr("No such file or directory")));
    }
}

TEST_F(HeadlessRun, WindowedRunsOffscreenOrFallsBackToHeadless) {
    // Mesa's GL driver leaks a little and is unloaded before the leak check can name it, so
    // the sanitizer build checks this one run for errors but not for leaks.
    const auto run = RunDownrush("--frames 5 --data-dir " + Quote(dir),
                                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("downrush: 5 frames"));
    // Either outcome passes, because a machine may lack what the offscreen window needs. The frame
    // count above must hold in both.
    EXPECT_THAT(run.output, ::testing::AnyOf(HasSubstr("Window: offscreen"), HasSubstr("running headless")));
}

}  // namespace
}  // namespace app
