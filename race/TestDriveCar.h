// TestDriveCar: the player's side of the car in the test drive (`downrush --drive`). Every
// frame it writes the player's stick (the swipe stick or the joystick, PlayerSteering.h; each
// axis clamped to −1..1) into the car's controls and whether the screen is held into the
// stunt spin, as the race's player car does; it notes
// the finish, a fall into a game-over net and a crashed stunt, which end a drive. With
// `stuntAtJumps` (the drive's --stunt) every jump starts a barrel roll, as a stunt zone
// would, held through the air as a player's finger would. The drive adds it to its car
// before the car's first frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "race/CarController.h"
#include "race/PlayerDriver.h"
#include "race/PlayerSteering.h"

namespace race {

class TestDriveCar : public PlayerDriver {
public:
    DOWNRUSH_TYPE(TestDriveCar)

    bool reachedFinish = false;  // entered a volume tagged "Finish"
    bool fell = false;           // entered a volume tagged "GameOver"
    bool crashed = false;        // landed a stunt on its roof or side
    bool stuntAtJumps = false;
    // A take-off this fast upwards is a jump, not a bump (m/s).
    static constexpr float JumpSpeed = 6.0f;

    bool Ended() const { return reachedFinish || fell || crashed; }
    // Back to the grid at `position` for another run.
    void Restart(const glm::vec3& position);

    void Kill() override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CarController> car;
    PlayerSteering steering;
    bool wasGrounded = true;
};

}  // namespace race
