// Analytics lines: what is tracked reads back the same; a torn last line (the game killed
// while writing) is skipped and reported, and the next event starts a line of its own; a
// writer killed at random moments leaves only whole lines but the last.
#include "engine/core/Analytics.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Sets the current data directory for one test.
struct CurrentDirectory {
    // Keeps a pointer to a directory it does not own. Declare the directory first, so that it is
    // destroyed after this object has cleared the pointer. The destructor sets null and does not
    // bring back an earlier directory, so these must not be nested.
    explicit CurrentDirectory(DataDirectory& directory) { SetCurrentDataDirectory(&directory); }
    ~CurrentDirectory() { SetCurrentDataDirectory(nullptr); }
};

TEST(Analytics, TrackedEventsReadBackAndAreLogged) {
    testsupport::TemporaryFolder folder;
    DiskDataDirectory disk(folder.Path());
    CurrentDirectory current(disk);
    LogCapture log;
    Analytics::TrackProgressionEvent(ProgressionStatus::Start, "Level007", 0);
    Analytics::TrackProgressionEvent(ProgressionStatus::Fail, "Level007", 999);
    Analytics::TrackDesignEvent("BuyRegularCar", 0);
    // The quotes and the line break have to be escaped in the file, or this one event would take
    // up two lines. The log message below shows them unescaped.
    Analytics::TrackDesignEvent("Odd \"name\"\n", 2.5);
    EXPECT_THAT(log.Infos(), ElementsAre("Analytics: progression Start Level007 score 0",
                                         "Analytics: progression Fail Level007 score 999",
                                         "Analytics: design BuyRegularCar 0.0", "Analytics: design Odd \"name\"\n 2.5"));

    const AnalyticsLog read = Analytics::Read(disk);
    EXPECT_THAT(read.problems, IsEmpty());
    ASSERT_EQ(read.events.size(), 4u);
    EXPECT_EQ(read.events[1].kind, AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(read.events[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(read.events[1].progression, "Level007");
    EXPECT_EQ(read.events[1].score, 999);
    EXPECT_EQ(read.events[3].kind, AnalyticsEvent::Kind::Design);
    EXPECT_EQ(read.events[3].name, "Odd \"name\"\n");
    EXPECT_EQ(read.events[3].value, 2.5);
    // Checks the shape and not the digits, since a dot matches any character. The escaped dot is
    // the real one before the three places of the fraction, as in 2026-01-02T03:04:05.678Z.
    EXPECT_THAT(read.events[0].time, ::testing::MatchesRegex("....-..-..T..:..:..\\....Z"));
    const std::string text = folder.Read("analytics.jsonl");
    // Four events and four line breaks: each line is ended, and the break inside the odd name did
    // not reach the file as such.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_THAT(text, HasSubstr(R"("event":"progression","progression":"Level007","score":0,"status":"Start")"));
}

// Follows one fragment through both of its states: first it is the unfinished end of the file,
// then an ordinary line with another after it.
TEST(Analytics, ATornLastLineIsSkippedAndTheNextEventStartsAfreshLine) {
    MemoryDataDirectory files;
    CurrentDirectory current(files);
    Analytics::TrackDesignEvent("BuyPremiumCar", 0);
    // Puts half an event after the whole one, with no line break at its end, as an interrupted
    // write would.
    files.Write("analytics.jsonl", *files.Read("analytics.jsonl") + R"({"time":"2026-11-02T10:1)");
    LogCapture log;
    AnalyticsLog read = Analytics::Read(files);
    EXPECT_EQ(read.events.size(), 1u);
    EXPECT_THAT(read.problems,
                ElementsAre("analytics.jsonl:2: torn last line skipped (the game stopped while writing it)"));
    EXPECT_THAT(log.Errors(), ElementsAre("Analytics: " + read.problems[0]));

    Analytics::TrackProgressionEvent(ProgressionStatus::Complete, "Level002", 1);
    read = Analytics::Read(files);
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[1].progression, "Level002");
    EXPECT_THAT(read.problems, ElementsAre("analytics.jsonl:2: damaged line skipped (not a JSON object)"));
}

// Relies on no current directory being set, which the CurrentDirectory helper leaves behind when a
// test ends.
TEST(Analytics, WithoutADirectoryEventsAreOnlyLoggedAndNonFiniteValuesAreRefused) {
    LogCapture log;
    Analytics::TrackProgressionEvent(ProgressionStatus::Complete, "Level010", 1);
    // A value that is not finite gives an error and no info line, so the event is dropped before
    // it is logged as tracked.
    Analytics::TrackDesignEvent("Broken", std::nan(""));
    EXPECT_THAT(log.Infos(), ElementsAre("Analytics: progression Complete Level010 score 1"));
    EXPECT_THAT(log.Errors(),
                ElementsAre("Analytics: design event Broken not tracked: its value is not a finite number"));
    // A directory without the analytics file reads as no events.
    MemoryDataDirectory empty;
    EXPECT_THAT(Analytics::Read(empty).events, IsEmpty());
}

// A directory that only has the whole-file operations, so AppendLine is the base version.
class WholeFileDirectory final : public DataDirectory {
public:
    bool Write(std::string_view n, std::string_view t, std::string* e = nullptr) override { return files.Write(n, t, e); }
    std::optional<std::string> Read(std::string_view n, std::string* e = nullptr) const override {
        return files.Read(n, e);
    }
    bool Exists(std::string_view n) const override { return files.Exists(n); }
    bool Delete(std::string_view n, std::string* e = nullptr) override { return files.Delete(n, e); }
    bool Rename(std::string_view f, std::string_view t, std::string* e = nullptr) override {
        return files.Rename(f, t, e);
    }
    std::vector<std::string> List() const override { return files.List(); }
    std::string Describe() const override { return "(whole files)"; }
    // Holds the contents. The base AppendLine has to work through the overrides above, so this
    // checks the append rules for a directory that offers no append of its own.
    MemoryDataDirectory files;
};

// Runs the same steps on three implementations, since a directory may bring its own AppendLine or
// inherit the base one. They must agree byte for byte.
TEST(DataDirectoryAppend, EveryKindKeepsATornLineApartAndRefusesLineBreaks) {
    testsupport::TemporaryFolder folder;
    std::vector<std::unique_ptr<DataDirectory>> kinds;
    kinds.push_back(std::make_unique<DiskDataDirectory>(folder.Path()));
    kinds.push_back(std::make_unique<MemoryDataDirectory>());
    kinds.push_back(std::make_unique<WholeFileDirectory>());
    for (const auto& directory : kinds) {
        SCOPED_TRACE(directory->Describe());
        ASSERT_TRUE(directory->AppendLine("log", "a"));
        ASSERT_TRUE(directory->Write("log", "a\nb"));  // "b" torn
        // The file ends in "b" without a line break, so one is added before the new line: "a\nb"
        // becomes "a\nb\nc\n" and not "a\nbc\n".
        ASSERT_TRUE(directory->AppendLine("log", "c"));
        EXPECT_EQ(directory->Read("log"), "a\nb\nc\n");
        std::string error;
        // A line break inside the text would make two lines out of one append, so it is refused,
        // and the file is compared again at the end to show it is unchanged.
        EXPECT_FALSE(directory->AppendLine("log", "d\ne", &error));
        EXPECT_EQ(error, "cannot append to log: the line holds a line break");
        EXPECT_FALSE(directory->AppendLine("../log", "x", &error));
        EXPECT_EQ(directory->Read("log"), "a\nb\nc\n");
    }
}

// Body of the forked child, which writes events until it is killed. It leaves through _exit, so
// the exit handlers and buffered output copied from the test process do not run a second time.
[[noreturn]] void RunTracker(const std::string& path, int readyPipe) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetQuiet(true);
    DiskDataDirectory disk(path);
    // The directory is a local, but its address stays valid for as long as it is used, because
    // this function does not return.
    SetCurrentDataDirectory(&disk);
    Analytics::TrackProgressionEvent(ProgressionStatus::Start, "Level000", 0);
    const char ready = 'r';  // after one whole event, so every round adds at least one
    if (::write(readyPipe, &ready, 1) != 1) ::_exit(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // never outlive the test
    for (int32_t i = 1; std::chrono::steady_clock::now() < deadline; ++i)
        Analytics::TrackProgressionEvent(ProgressionStatus::Start, "Level" + std::to_string(i), i);
    ::_exit(0);
}

// Four rounds append to the same file, each with a new child that is killed while writing. Later
// rounds thus start on whatever the earlier kill left at the end.
TEST(Analytics, AWriterKilledAtRandomMomentsLeavesWholeLinesButTheLast) {
    testsupport::TemporaryFolder folder;
    DiskDataDirectory disk(folder.Path());
    size_t eventsBefore = 0;
    for (int round = 0; round < 4; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child does not come back from this call, so everything below runs in the parent
        // alone.
        if (child == 0) RunTracker(folder.Path(), pipe[1]);
        char ready = 0;
        // Waits until the child has written one whole event. Without it, a slow start could let
        // the kill come first and the round would add nothing.
        ASSERT_EQ(::read(pipe[0], &ready, 1), 1);
        ::close(pipe[0]);
        ::close(pipe[1]);
        // Waits 5, 12, 19 and 26 ms, so that the kills land at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        LogCapture quiet;
        const AnalyticsLog read = Analytics::Read(disk);
        EXPECT_GT(read.events.size(), eventsBefore);
        // A line torn by an earlier kill is followed by whole lines; only the last may be torn.
        for (size_t i = 0; i < read.problems.size(); ++i) {
            // A torn line is accepted as the last problem only. Older fragments were closed by the
            // next round's first append and must be reported as damaged.
            if (i + 1 == read.problems.size() && read.problems[i].find("torn last line") != std::string::npos)
                continue;
            EXPECT_THAT(read.problems[i], HasSubstr("damaged line skipped")) << "round " << round;
        }
        // One kill can tear at most one line, so after the third round, where round is 2, there
        // may be up to three problems.
        EXPECT_LE(read.problems.size(), static_cast<size_t>(round + 1));
        eventsBefore = read.events.size();
    }
}

}  // namespace
}  // namespace engine
