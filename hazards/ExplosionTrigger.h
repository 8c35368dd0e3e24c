// ExplosionTrigger: sets an explosion off when something (a car, a shell, flying debris)
// enters its box-shaped trigger volume, once: its box goes with the blast. With `armingTime`
// it reacts only that many seconds (game time) after it was made — a mine left by a shell
// arms itself once the shell that laid it is gone; whatever is inside when it arms sets it off
// then. With
// useSlowdownAndFocus (the default) the moment is played up: the game at half speed for half a
// second of game time (a second of real time), the race camera swung onto the blast with a
// short shake, and a heavy buzz of the phone; then full speed and the aim back to the car. If
// the trigger goes mid-effect (its chunk cleared for the next level), speed and aim come back
// at once.
//
// When it acts: when created (a box to arm: off until armed, a routine of this component);
// when another collider enters its trigger volume; the focus is a routine of this component.
// Two cars entering in one step set it off once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/Explosion.h"

namespace hazards {

class ExplosionTrigger : public engine::Component {
public:
    DOWNRUSH_TYPE(ExplosionTrigger)

    static constexpr float FocusTimeScale = 0.5f;
    static constexpr float FocusSeconds = 0.5f;  // game time

    engine::Ref<Explosion> explosion;
    bool useSlowdownAndFocus = true;
    float armingTime = 0.0f;  // seconds

    bool Fired() const { return fired; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Arm(float seconds);
    engine::Routine SlowdownAndFocus(engine::Ref<engine::SceneObject> blast);

    bool fired = false;
};

}  // namespace hazards
