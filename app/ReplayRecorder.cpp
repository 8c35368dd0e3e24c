/*
 * Builds a Replay in memory while the game runs. BeforeFrame snapshots what the frame is about to
 * get; AfterFrame appends that snapshot to the open recording, closes the recording if the race
 * ended, and starts a new one if a level was set up during the frame. The two must bracket each
 * frame, since SetUp reads the same snapshot.
 */
#include "app/ReplayRecorder.h"


#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "level/CourseReport.h"
#include "race/GameController.h"
#include "race/Progression.h"
#include "race/SteeringChoice.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {

void ReplayRecorder::BeforeFrame(float seconds, std::span<const engine::PlatformEvent> events) {
    // Taken before the frame runs, because SetUp is reached only afterwards, when the clock may
    // have moved on.
    clockBefore = engine::Time::Clock();
    frame = ReplayFrame{};
    frame.seconds = seconds;
    frame.screen = {engine::Screen::Width(), engine::Screen::Height(), engine::Screen::DotsPerInch()};
    for (const engine::PlatformEvent& event : events)
        if (Replay::Kept(event)) frame.events.push_back(event);
}

void ReplayRecorder::AfterFrame(const RaceLog& races, bool raceEnded) {
    if (recording) {
        // An entry that has events can also absorb the quiet frames after it: a touch frame and 29
        // more of equal time and screen become one entry with count 30.
        std::vector<ReplayFrame>& frames = recording->frames;
        // Frames without input run together.
        if (frame.events.empty() && !frames.empty() && frames.back().screen == frame.screen &&
            engine::FloatBits(frames.back().seconds) == engine::FloatBits(frame.seconds))
            ++frames.back().count;
        else
            frames.push_back(frame);
        if (raceEnded) {
            recording->race = static_cast<int32_t>(races.Records().size());
            recording->end = races.LastLine();
            // A moved-from optional still holds a value, so without the reset the next frame would
            // be appended to it.
            last = std::move(recording);
            recording.reset();
            if (saves) {
                std::string error;
                if (!saves->Write(Replay::LastFileName, last->Write(), &error))
                    engine::Log::Error("Replay: the last race was not kept: " + error);
            }
        }
    }
    const race::GameController* controller = toolkit::Modules::Get<race::GameController>();
    // Checked after the append, so the set-up frame never lands in the new recording's frames;
    // SetUp keeps just its time, screen and clock.
    if (controller && controller->setUps != setUpsSeen) {
        setUpsSeen = controller->setUps;
        SetUp();
    }
}

void ReplayRecorder::SetUp() {
    const race::GameController* controller = toolkit::Modules::Get<race::GameController>();
    const level::LevelGenerator* generator = controller ? controller->levelGenerator.Get() : nullptr;
    if (!generator) {
        recording.reset();
        return;
    }
    const toolkit::StorageInterface& storage = toolkit::Modules::StorageOrNone();
    Replay replay;
    replay.level = race::StoredLevelNumber();
    replay.car = engine::EnumName(storage.GetValue(toolkit::StorageIds::SelectedCar, toolkit::StorageIds::Car01));
    replay.joystick = storage.GetValue(toolkit::StorageIds::Settings_, std::string(race::SteeringChoice::SettingId), false);
    replay.coins = storage.GetValue(toolkit::StorageIds::Coins, int32_t{0});
    replay.screen = frame.screen;
    replay.clock = clockBefore;
    replay.setUpSeconds = frame.seconds;
    replay.course = level::ReportCourse(*generator).fingerprint;
    replay.content = contentVersion;
    recording = std::move(replay);
}

}  // namespace app
