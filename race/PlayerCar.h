// PlayerCar: the player's driver. It turns the player's steering (PlayerSteering.h: the swipe
// stick, or the on-screen joystick when chosen) into the controls of the player's
// CarController, hands that car to the tuning panel, puts on the selected car model, counts
// the multiplier gates the car drives through, and carries out the player's knock-out (a
// crashed stunt): the car tumbles, coasts to a stop over two seconds, and the race ends. The
// race controller adds it to the player's car right after creating the car, before the car's
// first frame.
//
// Frame moments:
//   first frame  registers in the module registry (also as the props' PlayerCarInterface);
//                listens to the stored SelectedCar and to StartLevel (so the very first
//                level's set-up happens without it); hands the car to the scene's tuning
//                panel, whose "restart level" raises StartLevel
//   every frame  stick → controls (x steers, y pitches in flight), holding the screen (or
//                the joystick) → the stunt spin, level progress → boost (1 at the start line,
//                4/3 at the finish)
//   trigger      a gate tagged "x1" … "x5" sets the stored Multiplier to its number
//   Kill         disables the car and this driver and starts the two-second knock-out routine,
//                which runs on although the component is disabled and raises GameOver at its end
//   StartLevel   Restart: stops the knock-out and the car's boosts and undoes what they did,
//                then enables the car again
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "hazards/PlayerCarInterface.h"
#include "race/CarController.h"
#include "race/LevelProgress.h"
#include "race/PlayerDriver.h"
#include "race/PlayerSteering.h"

namespace race {

class PlayerCar : public PlayerDriver, public hazards::PlayerCarInterface {
public:
    DOWNRUSH_TYPE(PlayerCar)

    static constexpr float KnockOutSeconds = 2.0f;

    engine::Ref<CarController> carController;
    engine::Ref<LevelProgress> progress;

    void SetCarController(CarController* cc);
    // StartLevel: the car drives again, with nothing left over from the last race.
    void Restart();
    // The stored SelectedCar changed: put that model on.
    void CarSelected();
    void Kill() override;
    bool KnockedOut() const { return knockingOut; }
    glm::vec3 CarPosition() const override { return GetTransform().Position(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The boost the player's car drives with at level progress `progress` (0..1).
    static float BoostAt(float progress) { return progress / 3.0f + 1.0f; }

private:
    void HandToTuningPanel();
    engine::Routine KnockOut(float duration);
    void StopKnockOut();

    PlayerSteering steering;
    engine::RoutineId knockOut;
    bool knockingOut = false;
    bool subscribed = false;
};

}  // namespace race
