/*
 * Turns a car's contacts into the end of its race. Trigger and collision callbacks both lead to
 * TagCheck, which notes falls and finishes in the tally, drops opponents out and, for the player,
 * has the result written before GameOver or LevelWon is raised. The GameOver event comes back
 * through GameOver(), while a win calls LevelWon() directly; both set gameOver and start the
 * routine that holds the cars. Reset, run on StartLevel, clears that state for the next race.
 */
#include "race/GameOverDetector.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "race/AICar.h"
#include "race/CarController.h"
#include "race/GameController.h"
#include "race/PlayerCar.h"
#include "race/PlayerPosition.h"
#include "race/Progression.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace race {
void GameOverDetector::Awake() {
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.AddAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&GameOverDetector::GameOver>(this));
    events.AddAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&GameOverDetector::Reset>(this));
}

void GameOverDetector::OnDestroy() {
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.RemoveAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&GameOverDetector::GameOver>(this));
    events.RemoveAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&GameOverDetector::Reset>(this));
}

void GameOverDetector::Reset() {
    StopGameOverRoutine();
    gameOver = false;
}

void GameOverDetector::GameOver() {
    gameOver = true;
    StartGameOverRoutine();
}

void GameOverDetector::LevelWon() {
    engine::Log::Info("Level Won!!!");
    // The number moves on before TagCheck raises the LevelWon event, so its listeners already read
    // the next level: a stored 4 becomes 5.
    toolkit::Modules::StorageOrNone().SetValue(toolkit::StorageIds::CurrentLevelNumber, StoredLevelNumber() + 1);
    gameOver = true;
    StartGameOverRoutine();
}

void GameOverDetector::OnTriggerEnter(engine::Collider& other) { TagCheck(other.Owner()); }

void GameOverDetector::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object) TagCheck(*collision.object);
}

void GameOverDetector::TagCheck(engine::SceneObject& go) {
    const bool player = Owner().GetComponent<PlayerCar>() != nullptr;
    if (go.CompareTag("GameOver")) {
        const auto* car = Owner().GetComponent<CarController>();
        // DNF() is read before DropOut below, so the tally notes the fall of a car that was still
        // racing and skips one already out.
        if (RaceTally* tally = CurrentTally(); tally && car && !car->DNF()) tally->Fall(CurrentRaceSeconds());
        if (AICar* opponent = Owner().GetComponent<AICar>()) {
            opponent->SetEnabled(false);
            if (auto* dropped = Owner().GetComponent<CarController>()) dropped->DropOut();
            return;
        }
        // gameOver keeps a second volume, or one met after the finish, from ending the player's
        // race twice.
        if (player && !gameOver) {
            EndRace(RaceEnding::Fell);
            toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::GameOver);
            TrackProgression(engine::ProgressionStatus::Fail, 999);
            if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Failure();
        }
    }
    // The tally takes opponents as well as the player; the ending below is for the player alone.
    if (go.CompareTag("Finish"))
        if (RaceTally* tally = CurrentTally())
            if (const auto* car = Owner().GetComponent<CarController>(); car && !car->DNF())
                tally->Finish(CurrentRaceSeconds(), player);
    if (go.CompareTag("Finish") && player && !gameOver) {
        const GameController* controller = toolkit::Modules::Get<GameController>();
        // Place 1 wins. Place 2, or −1 for a player already knocked out, takes the other branch,
        // as does a missing controller.
        if (controller && controller->GetPlayerPosition() == 1) {
            EndRace(RaceEnding::Won);
            {
                // The next level and what the win pays (coins, a progress car) land in one write:
                // a power cut cannot keep the one without the other.
                toolkit::StorageBatch outcome(toolkit::Modules::StorageOrNone());
                LevelWon();
                toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::LevelWon);
            }
            // Read after LevelWon(): it carries the next level's number.
            TrackProgression(engine::ProgressionStatus::Complete, 1);
            if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Success();
        } else {
            EndRace(RaceEnding::FinishedBehind);
            toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::GameOver);
            const PlayerPosition* position = toolkit::Modules::Get<PlayerPosition>();
            TrackProgression(engine::ProgressionStatus::Fail, position ? position->GetPlayerPosition() : 0);
            if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Failure();
        }
    }
}

// Call it before raising the event, so that listeners find the result in place. The place is 0
// without a position display, and without a controller nothing is recorded.
void GameOverDetector::EndRace(RaceEnding ending) {
    const PlayerPosition* position = toolkit::Modules::Get<PlayerPosition>();
    if (GameController* controller = toolkit::Modules::Get<GameController>())
        controller->EndRace(ending, position ? position->GetPlayerPosition() : 0);
}

void GameOverDetector::StartGameOverRoutine() {
    StopGameOverRoutine();
    // An inactive object cannot run the routine, so the cars are held directly and the wait is
    // skipped.
    if (!Owner().ActiveInHierarchy()) {
        CarController::HoldAll(true);
        return;
    }
    routine = StartRoutine(GameOverRoutine(HoldSeconds));
}

void GameOverDetector::StopGameOverRoutine() {
    if (routineRunning) StopRoutine(routine);
    routineRunning = false;
    routine = {};
}

// The hold is set before the wait and is not lifted after it. The wait counts real time, and its
// end only clears the bookkeeping, leaving StopGameOverRoutine nothing to stop.
engine::Routine GameOverDetector::GameOverRoutine(float duration) {
    routineRunning = true;
    CarController::HoldAll(true);
    co_await engine::WaitRealSeconds{duration};
    routineRunning = false;
    routine = {};
}

}  // namespace race
