// Persistent timers: counting every frame against a clock the test sets, across a restart of
// the game (a new storage and content on the same files) and a daylight-saving change, with
// damaged stored values, and the time-span text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/Modules.h"
#include "toolkit/RegisterAssets.h"
#include "toolkit/Storage.h"
#include "toolkit/TimerScriptable.h"
#include "toolkit/WallClock.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int64_t Second = DateTime::TicksPerSecond;

// 2026-03-29 01:59 in Paris, one minute before the clocks go forward to summer time.
const DateTime BeforeTheChange = *DateTime::FromParts(2026, 3, 29, 1, 59, 0, 0, DateTimeKind::Local, 60);

// The instant `ticks` after `start`, read on a clock `offsetMinutes` from UTC.
DateTime After(const DateTime& start, int64_t ticks, int offsetMinutes) {
    const int64_t universal = start.UniversalTicks() + ticks;
    return *DateTime::FromTicks(universal + int64_t{offsetMinutes} * 60 * Second, DateTimeKind::Local, offsetMinutes);
}

// One run of the game: storage over the shared files (unless told otherwise), the registry,
// the content, a scene.
struct GameRun {
    explicit GameRun(engine::DataDirectory& files, bool withStorage = true) {
        if (withStorage) Modules::Register<StorageInterface>(&storage.emplace(files));
        RegisterToolkitAssets(assets);
    }
    ~GameRun() { Modules::ResetForTests(); }

    TimerScriptable& Load(const std::string& id = "daily") {
        library.Load({{"timers/" + id, "timers/" + id + ".json",
                       R"({"asset": "TimerScriptable", "uniqueId": ")" + id + "\"}"}});
        EXPECT_THAT(library.Errors(), IsEmpty());
        return *library.FindAsset<TimerScriptable>("timers/" + id);
    }

    std::optional<Storage> storage;
    engine::ComponentRegistry components;
    engine::DataAssetRegistry assets;
    engine::ContentLibrary library{components, assets};  // outlives the scene, which runs its timers
    engine::Scene scene;
};

class Timers : public testing::ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        WallClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        WallClock::SetSource({});
        ModulesTest::TearDown();
    }
    // Moves the clock by `ticks` (keeping its offset unless told) and runs one frame.
    void Pass(GameRun& run, int64_t ticks, std::optional<int> offsetMinutes = std::nullopt) {
        now = After(now, ticks, offsetMinutes.value_or(now.OffsetMinutes()));
        run.scene.RunFrame(1.0f / 60.0f);
    }
    std::string StoredTimers() const { return files.Read("Timer").value_or(""); }
    // A run of the game that starts an hour's countdown at BeforeTheChange and quits; the
    // clock then reads `later` ticks on, `offsetMinutes` from UTC.
    void CountAnHourThenQuit(int64_t later, int offsetMinutes) {
        {
            GameRun first(files);
            first.Load().CountDown(3600);
        }
        now = After(BeforeTheChange, later, offsetMinutes);
    }

    DateTime now = BeforeTheChange;
    engine::MemoryDataDirectory files;
};

TEST_F(Timers, AnIdleTimerOnAFreshInstallShowsNothingLeftAndNoProgress) {
    GameRun run(files);
    TimerScriptable& timer = run.Load();
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
    EXPECT_EQ(timer.GetSeconds(false), 0);
    EXPECT_EQ(timer.GetString(), "0:00:00");
    EXPECT_FALSE(files.Exists("Timer"));  // loading writes nothing
}

TEST_F(Timers, CountsDownEveryFrameAndStopsAtTheFirstFramePastTheEnd) {
    GameRun run(files);
    TimerScriptable& timer = run.Load();
    timer.CountDown(100);
    EXPECT_TRUE(timer.IsCounting());
    EXPECT_EQ(timer.GetRemaining(), 1.0f);
    EXPECT_EQ(timer.GetString(), "0:01:40");

    Pass(run, 9 * Second + Second / 2);  // 90.5 s left
    EXPECT_EQ(timer.GetMinutes(), 1);
    EXPECT_EQ(timer.GetSeconds(), 30);
    EXPECT_EQ(timer.GetSeconds(false), 90);
    EXPECT_EQ(timer.GetHours(), 0);
    EXPECT_EQ(timer.GetString(), "0:01:30.5");
    EXPECT_NEAR(timer.GetRemaining(), 0.905f, 1e-6f);

    Pass(run, Second / 4);  // 90.25 s: the whole seconds did not change, nor does the text
    EXPECT_EQ(timer.GetString(), "0:01:30.5");
    Pass(run, Second / 2);  // 89.75 s
    EXPECT_EQ(timer.GetString(), "0:01:29.75");

    Pass(run, 90 * Second);  // 0.25 s past the end
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
    EXPECT_EQ(timer.GetSeconds(false), 0);
    EXPECT_EQ(timer.GetString(), "-0:00:00.25");
    Pass(run, 10 * Second);  // no more refreshes
    EXPECT_EQ(timer.GetString(), "-0:00:00.25");
}

TEST_F(Timers, ExtendingARunningCountdownKeepsItsStart) {
    GameRun run(files);
    TimerScriptable& timer = run.Load();
    timer.CountDown(60);
    Pass(run, 30 * Second);
    timer.CountDown(std::chrono::minutes(1), true);
    Pass(run, 0);
    EXPECT_EQ(timer.GetSeconds(false), 90);
    EXPECT_EQ(StoredTimers(), R"({"TimerIdStartedAtdaily":"\"2026-03-29T01:59:00+01:00\"","TimerIdDurationdaily":"120"})");

    timer.CountDown(10);  // not extending: starts afresh now
    EXPECT_EQ(timer.GetSeconds(false), 10);
    EXPECT_THAT(StoredTimers(), HasSubstr("01:59:30+01:00"));
}

TEST_F(Timers, ARestartAcrossTheClockChangeResumesFromTheStoredStart) {
    // Half an hour later the clocks read 03:29 (+02:00): a local subtraction would see 90 minutes.
    CountAnHourThenQuit(30 * 60 * Second, 120);
    GameRun second(files);
    engine::LogCapture log;
    TimerScriptable& timer = second.Load();
    EXPECT_TRUE(timer.IsCounting());
    EXPECT_THAT(log.Infos(), ElementsAre("Loading timer timers/daily"));
    EXPECT_EQ(timer.GetMinutes(false), 30);
    EXPECT_NEAR(timer.GetRemaining(), 0.5f, 1e-6f);
    Pass(second, 30 * 60 * Second);
    EXPECT_TRUE(timer.IsCounting());  // exactly at the end: not yet past it
    Pass(second, 1);
    EXPECT_FALSE(timer.IsCounting());
    // The stored start keeps the offset it was taken with.
    EXPECT_THAT(StoredTimers(), HasSubstr("2026-03-29T01:59:00+01:00"));
}

TEST_F(Timers, ATimerThatEndedWhileTheGameWasClosedStopsAtItsFirstRefresh) {
    CountAnHourThenQuit(2 * 3600 * Second, 60);
    GameRun second(files);
    TimerScriptable& timer = second.Load();
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.GetMinutes(false), -60);
    EXPECT_EQ(timer.GetString(), "-1:00:00");
    EXPECT_EQ(timer.GetRemaining(), 0.0f);
}

TEST_F(Timers, StoppingTheRefreshFreezesWhatItShows) {
    GameRun run(files);
    TimerScriptable& timer = run.Load();
    timer.CountDown(60);
    Pass(run, 10 * Second);
    timer.StopUpdateRoutine();
    EXPECT_FALSE(timer.IsCounting());
    Pass(run, 10 * Second);
    EXPECT_EQ(timer.GetSeconds(false), 50);
}

struct DamagedCase {
    const char* name;
    const char* bucket;  // the stored "Timer" bucket file
    std::vector<std::string> errors;
    int64_t secondsLeft;  // after loading
    bool counting;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

const DamagedCase DamagedCases[] = {
    {"unreadable start time",
     R"({"TimerIdStartedAtdaily":"\"2026-02-30T10:00:00+01:00\"","TimerIdDurationdaily":"600"})",
     {"Storage: the stored value of \"Timer.TimerIdStartedAtdaily\" is not a valid date and time "
      "(\"\\\"2026-02-30T10:00:00+01:00\\\"\"); using the default",
      "Timer timers/daily: no readable start time under \"Timer.TimerIdStartedAtdaily\"; its 600 seconds start again "
      "now"},
     600,
     true},
    {"lost start time", R"({"TimerIdDurationdaily":"600"})",
     {"Timer timers/daily: no readable start time under \"Timer.TimerIdStartedAtdaily\"; its 600 seconds start again "
      "now"},
     600,
     true},
    {"unreadable length: idle, nothing rewritten",
     R"({"TimerIdStartedAtdaily":"\"2026-03-29T01:00:00+01:00\"","TimerIdDurationdaily":"ten"})",
     {"Storage: the stored value of \"Timer.TimerIdDurationdaily\" is not a valid int64 (\"ten\"); using the "
      "default"},
     0,
     false},
};

class DamagedTimers : public Timers, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTimers, AreReportedAndGoOnSafely) {
    files.Write("bucketsList", R"(["Timer"])");
    files.Write("Timer", GetParam().bucket);
    GameRun run(files);
    engine::LogCapture log;
    TimerScriptable& timer = run.Load();
    EXPECT_EQ(log.Errors(), GetParam().errors);
    EXPECT_EQ(timer.IsCounting(), GetParam().counting);
    EXPECT_EQ(timer.GetSeconds(false), GetParam().secondsLeft);
    if (GetParam().counting)
        EXPECT_THAT(StoredTimers(), HasSubstr(R"("TimerIdStartedAtdaily":"\"2026-03-29T01:59:00+01:00\"")"));
    else
        EXPECT_EQ(StoredTimers(), GetParam().bucket);
}

INSTANTIATE_TEST_SUITE_P(Stored, DamagedTimers, ::testing::ValuesIn(DamagedCases));

TEST_F(Timers, ContentLoadedBeforeTheStorageLoadsItsTimersOnFirstUse) {
    CountAnHourThenQuit(50 * 60 * Second, 60);
    GameRun run(files, false);
    TimerScriptable& timer = run.Load();
    EXPECT_FALSE(timer.IsCounting());  // no storage yet: nothing read

    Storage storage(files);  // as the bootstrap makes it, after the content
    Modules::Register<StorageInterface>(&storage);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_TRUE(timer.IsCounting());
    EXPECT_EQ(timer.GetMinutes(false), 10);
}

TEST_F(Timers, WithoutStorageATimerCountsInMemoryAndSaysSo) {
    GameRun run(files, false);
    engine::LogCapture log;
    TimerScriptable& timer = run.Load();
    timer.CountDown(5);
    EXPECT_TRUE(timer.IsCounting());
    EXPECT_THAT(log.Errors(),
                ElementsAre("Timer timers/daily: no storage module is registered; it starts idle and is not kept",
                            "Timer timers/daily: no storage module is registered; its countdown is not kept"));
}

struct SpanCase {
    int64_t ticks;
    const char* text;
};

TEST(TimeSpanText, IsTheGeneralShortForm) {
    const SpanCase cases[] = {
        {0, "0:00:00"},
        {90 * Second + Second / 2, "0:01:30.5"},
        {-Second, "-0:00:01"},
        {1, "0:00:00.0000001"},
        {(((26 * 60) + 3) * 60 + 4) * Second + Second / 2, "1:2:03:04.5"},
        {-((10 * 3600) * Second + 123), "-10:00:00.0000123"},
        {std::numeric_limits<int64_t>::min(), "-10675199:2:48:05.4775808"},
    };
    for (const SpanCase& c : cases) EXPECT_EQ(FormatShortTimeSpan(c.ticks), c.text) << c.ticks;
}

}  // namespace
}  // namespace toolkit
