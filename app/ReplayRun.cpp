/*
 * Plays a recorded race through RunScene and turns the outcome into an exit code. RunReplay reads
 * the file, refuses it if the course or the content differs, fills saves in memory and builds the
 * scene on them. ReplayFeed then supplies the time, screen and input of each frame in place of the
 * platform's, and when it runs out RunScene calls atEnd, which compares the race's line with the
 * recorded one.
 */
#include "app/ReplayRun.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "app/ContentVersion.h"
#include "app/CourseFingerprints.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/RaceLog.h"
#include "app/Replay.h"
#include "app/SceneRunner.h"
#include "engine/core/DataDirectory.h"
#include "app/SavedText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "race/SteeringChoice.h"
#include "toolkit/Storage.h"

namespace app {
namespace {

using saved_text::Hex64;

// The replay's frames for RunScene: first the set-up frame on the recorded clock, then every
// recorded frame, then (in a window) a few seconds more to see the end.
class ReplayFeed final : public FrameFeed {
public:
    ReplayFeed(const Replay& replay, int64_t tail) : replay(replay), tail(tail) {}

    // Walks the entries with two cursors: `run` is the entry and `used` how many of its frames
    // have been handed out. An entry with count 30 serves 30 calls, and the 31st moves on to the
    // next entry. `events` is written only when there are some, so the caller must pass it in
    // empty, as RunScene does.
    bool Next(float& seconds, std::vector<engine::PlatformEvent>& events) override {
        if (!started) {
            started = true;
            // Set here, right before the set-up frame runs, so that nothing done while the scene
            // was built can shift the clock the race starts from.
            engine::Time::SetClock(replay.clock);
            seconds = replay.setUpSeconds;
            Show(replay.screen);
            return true;
        }
        while (run < replay.frames.size() && used >= replay.frames[run].count) {
            ++run;
            used = 0;
        }
        if (run < replay.frames.size()) {
            const ReplayFrame& frame = replay.frames[run];
            seconds = frame.seconds;
            Show(frame.screen);
            // Only the first frame of an entry carries its events; repeating them would press the
            // same finger or key again on each of the `count` frames.
            if (used == 0) events = frame.events;
            ++used;
            return true;
        }
        // With a tail of 180 this lets 180 more calls through, and with 0 the first call after the
        // recorded frames ends the run. The extra frames repeat the last recorded frame time and
        // have no input.
        if (tail-- <= 0) return false;
        seconds = replay.frames.empty() ? replay.setUpSeconds : replay.frames.back().seconds;
        return true;
    }

private:
    static void Show(const ReplayScreen& screen) { engine::Screen::Set(screen.width, screen.height, screen.dotsPerInch); }

    // Held by reference, so the replay must outlive the feed.
    const Replay& replay;
    int64_t tail;
    bool started = false;
    size_t run = 0;
    int64_t used = 0;
};

// The saves the race starts from, in memory: what the replay names, nothing of the player's.
void FillSaves(engine::DataDirectory& saves, const Replay& replay) {
    toolkit::Storage storage(saves);
    const auto car = *engine::EnumFromName<toolkit::StorageIds>(replay.car);
    storage.SetValue(toolkit::StorageIds::CurrentLevelNumber, replay.level);
    storage.SetValue(toolkit::StorageIds::Coins, replay.coins);
    // Car01 is entered whatever the replay names; when its car is Car01 too, the next line just
    // writes the same value again.
    storage.SetValue(toolkit::StorageIds::Car01, 1);
    storage.SetValue(car, 1);
    storage.SetValue(toolkit::StorageIds::SelectedCar, replay.car);
    storage.SetValue(toolkit::StorageIds::Settings_, std::string(race::SteeringChoice::SettingId), replay.joystick);
}

}  // namespace

int RunReplay(const Options& options) {
    engine::Log::SetQuiet(options.quiet);
    const std::string& file = options.replayFile;
    std::string error;
    const std::optional<Replay> replay = Replay::Read(file, error);
    if (!replay) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    GameContent content = LoadGameContentFrom(options.contentDir);
    if (!content.library) return 1;
    // The course first: a level built otherwise is the plainest reason not to play.
    const auto courses = BuildCourses(*content.library, replay->level, replay->level, error);
    if (!courses) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    if (courses->front().fingerprint != replay->course) {
        std::fprintf(stderr,
                     "downrush: %s: level %d's course is not the one this replay was raced on (course %s then, %s "
                     "now): the level changed since, so the replay is not played\n",
                     file.c_str(), replay->level, Hex64(replay->course).c_str(), Hex64(courses->front().fingerprint).c_str());
        return 1;
    }
    const std::optional<uint64_t> version = ContentVersion(content.directory, error);
    if (!version) {
        std::fprintf(stderr, "downrush: %s\n", error.c_str());
        return 1;
    }
    if (*version != replay->content) {
        std::fprintf(stderr,
                     "downrush: %s: raced with other content (content %s then, %s now): the race would not play "
                     "the same, so it is not played\n",
                     file.c_str(), Hex64(replay->content).c_str(), Hex64(*version).c_str());
        return 1;
    }

    // Declared outside the scene's block and made current before the scene is built, so the saves
    // are there for the scene's whole life, its destruction included.
    engine::MemoryDataDirectory saves;
    FillSaves(saves, *replay);
    engine::SetCurrentDataDirectory(&saves);
    Options run = options;
    run.width = replay->screen.width;
    run.height = replay->screen.height;
    run.frameTime = replay->setUpSeconds > 0.0f ? replay->setUpSeconds : run.frameTime;
    // A negative count would make RunScene fall back to its own default when there is no window
    // and could cut the race short. With the largest count it is the feed that ends the run.
    run.frames = std::numeric_limits<int64_t>::max();
    int exitCode = 0;
    {
        engine::Scene scene;
        BuildGameScene(scene, *content.library);
        // In the window the end stays in view for three seconds.
        const bool window = !options.headless && BuildHasDisplay();
        ReplayFeed feed(*replay, window ? 180 : 0);
        RaceLog races;
        // The end line contains the race's number ("race 3: ...") and is compared as whole text,
        // so counting must start from the recorded number for the lines to match.
        races.NumberFrom(replay->race);
        RunHooks hooks;
        hooks.feed = &feed;
        // Returning false keeps the run going after the race has ended, so the tail can still be
        // shown.
        hooks.afterFrame = [&](engine::Platform&) {
            races.AfterFrame();
            return false;
        };
        // An earlier failure code is passed on unchanged. Otherwise exactly one race must have
        // ended, with the same line; quitting before the finish leaves no record and so gives 1.
        hooks.atEnd = [&](int code) {
            if (code != 0) return code;
            const std::string played = races.Records().empty() ? std::string() : races.LastLine();
            if (races.Records().size() == 1 && played == replay->end) return 0;
            std::fprintf(stderr, "downrush: %s: the race did not end as it was raced: \"%s\" then, %s now\n", file.c_str(),
                         replay->end.c_str(),
                         played.empty() ? "not ended after its frames" : ("\"" + played + "\"").c_str());
            return 1;
        };
        exitCode = RunScene(run, scene, hooks);
    }
    // Cleared only once the scene is gone, and before `saves` itself goes out of scope, so no
    // pointer to it is left behind.
    engine::SetCurrentDataDirectory(nullptr);
    return exitCode;
}

}  // namespace app
