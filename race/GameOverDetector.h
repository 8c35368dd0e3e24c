// GameOverDetector: ends a car's race. The race controller puts one on every car. It reacts
// to the course's volumes by tag: "GameOver" drops an opponent out of the ranking and ends the
// player's race as lost; "Finish" ends the player's race, won in first place (the stored level
// advances) and lost in any other. It reports the end to the analytics service and the
// haptics, and when any race ends it holds every car still.
//
// Frame moments:
//   created      listens to GameOver (its race is over: every car is held) and StartLevel
//                (Reset: racing again); destroyed: stops listening
//   trigger, collision
//                TagCheck with the other collider's object
// A contact after the race is over, and any opponent's "Finish", change nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "race/RaceEnding.h"

namespace race {

class GameOverDetector : public engine::Component {
public:
    DOWNRUSH_TYPE(GameOverDetector)

    static constexpr float HoldSeconds = 1.0f;  // real time

    bool IsOver() const { return gameOver; }
    // Tells the race controller how the player's race ended, at the place the display shows.
    static void EndRace(RaceEnding ending);

    void Reset();
    void GameOver();
    void LevelWon();
    void TagCheck(engine::SceneObject& go);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine GameOverRoutine(float duration);
    void StartGameOverRoutine();
    void StopGameOverRoutine();

    bool gameOver = false;
    engine::RoutineId routine;
    bool routineRunning = false;
};

}  // namespace race
