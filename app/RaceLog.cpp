/*
 * Watches the player's car once a frame and turns each finished race into one record and one
 * printed line. A race starts on the frame where readyToDrive is seen to go from true to false,
 * and ends when the game-over detector is over or the time limit has passed. In between,
 * AfterFrame carries the gate and the stunts along in its own fields and moves them into the
 * record at the end. LastLine and Summary make their text from the records alone.
 */
#include "app/RaceLog.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "race/GameController.h"
#include "race/GameOverDetector.h"
#include "race/LevelProgress.h"
#include "race/PlayerCar.h"
#include "race/PlayerPosition.h"
#include "race/Progression.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

}  // namespace

std::string RaceLog::Line(size_t index, const RaceRecord& r) {
    const std::string gate = r.gate > 0 ? "gate x" + std::to_string(r.gate) : std::string("no gate");
    return "race " + std::to_string(index + 1) + ": level " + std::to_string(r.level) + ", place " +
           std::to_string(r.place) + ", " + Seconds(r.seconds) + ", " + r.outcome + ", " + gate + ", " +
           std::to_string(r.stunts) + (r.stunts == 1 ? " stunt, " : " stunts, ") + std::to_string(r.coins) +
           " coins, " + std::to_string(r.knockedOut) + " knocked out";
}

std::string RaceLog::Summary(const std::vector<RaceRecord>& records) {
    std::vector<double> times;
    int32_t wins = 0, falls = 0, crashes = 0, stunts = 0, knockedOut = 0;
    for (const RaceRecord& r : records) {
        times.push_back(r.seconds);
        // These strings must match the ones AfterFrame sets, letter for letter. Races "lost at
        // finish" or "timed out" count in the total and the median but get no figure of their own.
        wins += r.outcome == "won" ? 1 : 0;
        falls += r.outcome == "fell" ? 1 : 0;
        crashes += r.outcome == "crashed stunt" ? 1 : 0;
        stunts += r.stunts;
        knockedOut += r.knockedOut;
    }
    std::sort(times.begin(), times.end());
    double median = 0.0;
    // With 5 times the median is times[2]; with 4 it is the mean of times[1] and times[2]. No
    // races gives 0.00.
    if (!times.empty())
        median = times.size() % 2 ? times[times.size() / 2] : 0.5 * (times[times.size() / 2 - 1] + times[times.size() / 2]);
    return std::to_string(records.size()) + " races: " + std::to_string(wins) + " won, " + std::to_string(falls) +
           " fell, " + std::to_string(crashes) + " crashed stunts, " + std::to_string(stunts) +
           " stunts, median race time " + Seconds(median) + ", " + std::to_string(knockedOut) + " opponents knocked out";
}

std::string RaceLog::LastLine() const {
    if (records.empty()) return {};
    // Line adds 1 to its index, so the first number is lowered by 1: after NumberFrom(3) the first
    // record has index 0 + 2 and prints as "race 3".
    return Line(records.size() - 1 + static_cast<size_t>(firstNumber - 1), records.back());
}

bool RaceLog::AfterFrame() {
    const race::GameController* controller = toolkit::Modules::Get<race::GameController>();
    race::CarController* car = controller ? controller->PlayerCarController() : nullptr;
    if (!car) return false;
    const auto* detector = car->Owner().GetComponent<race::GameOverDetector>();
    const double now = engine::Time::ScaledTime();
    // `wasReady` holds the value of the frame before, so this is true only on the frame of the
    // change. It starts false, so the first frame watched cannot start a race.
    if (wasReady && !controller->readyToDrive) {
        racing = true;
        startedAt = now;
        // Kept from the start because a win is recognised below by the stored level number having
        // risen above it.
        levelAtStart = race::StoredLevelNumber();
        gate = 0;
        stunts = 0;
        spun = 0.0f;
    }
    wasReady = controller->readyToDrive;
    if (!racing) return false;
    // Without a detector a race is never over, and only the time limit can end it.
    const bool over = detector && detector->IsOver();
    // The win pays the gate out (and clears it) before the race is seen over.
    if (!over) gate = toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::Multiplier, int32_t{0});
    // A stunt: a spin of a whole turn or more that ended on the wheels.
    if (car->rotationMode) {
        spun = car->totalRotation;
    } else if (spun > 0.0f) {
        // Judged on the first frame out of rotation mode, with the last total seen in it: 0.9
        // counts as a stunt, 0.8 does not, and neither does a spin that leaves the car DNF.
        if (spun >= 0.85f && !car->DNF()) ++stunts;
        spun = 0.0f;
    }
    // A limit of 0 or less means none. A race that is over in the same frame as its limit passes
    // gets its real outcome, not "timed out".
    if (!over && (timeLimit <= 0.0 || now - startedAt <= timeLimit)) return false;

    racing = false;
    RaceRecord record;
    record.level = levelAtStart;
    record.seconds = now - startedAt;
    record.tally = controller->tally;
    const auto* position = toolkit::Modules::Get<race::PlayerPosition>();
    record.place = position ? position->GetPlayerPosition() : 0;
    record.gate = gate;
    record.stunts = stunts;
    const auto* progress = toolkit::Modules::Get<race::LevelProgress>();
    const auto* player = car->Owner().GetComponent<race::PlayerCar>();
    // The first match decides, so the order matters: a car knocked out at progress 0.98 is a
    // "crashed stunt", not "lost at finish".
    if (!over) {
        record.outcome = "timed out";
        timedOut = true;
    } else if (race::StoredLevelNumber() > levelAtStart) {
        record.outcome = "won";
        record.place = 1;
    } else if (player && player->KnockedOut()) {
        record.outcome = "crashed stunt";
    } else if (car->DNF()) {
        record.outcome = "crashed stunt";
    } else if (progress && progress->GetProgress() >= 0.97f) {
        record.outcome = "lost at finish";
    } else {
        record.outcome = "fell";
    }
    record.coins = toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::Coins, int32_t{0});
    for (const auto& opponent : controller->Opponents())
        if (opponent && opponent->KnockedOut()) ++record.knockedOut;
    records.push_back(record);
    std::printf("downrush: %s\n", LastLine().c_str());
    // Output to a pipe or a file is buffered, so without this the line could appear long after its
    // race.
    std::fflush(stdout);
    return true;
}

}  // namespace app
