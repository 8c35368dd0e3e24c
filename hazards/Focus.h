// Focus: a prop's moment in the spotlight — the game slowed (the scene's TimeManager, at once,
// its physics step with it), the race camera's aim swung onto the prop and, for a close-up, its
// view narrowed — and the promise to put it all back however the moment ends: played out
// (End), or cut off because the routine that holds it stopped with its prop (a chunk cleared
// for the next level, a prop switched off mid-effect), when the destructor puts the speed, the
// aim and the view back at once.
//
// Hold one as a local of the effect's routine: a routine cut off destroys its locals.
#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "template/TimeManager.h"

namespace hazards {

class RaceCameraInterface;

class Focus {
public:
    Focus() = default;
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;
    ~Focus();

    // The game at `timeScale`, the aim swung onto `prop` over `aimSeconds` real seconds, and
    // with `fieldOfView` the view narrowed to it (degrees).
    void Begin(engine::SceneObject& prop, float timeScale, float aimSeconds, std::optional<float> fieldOfView = {});
    // Played out: the view back, the aim back to the car over `aimSeconds`, the game at full speed.
    void End(float aimSeconds);
    bool Active() const { return active; }

    // The race camera, when there is one that can still take a call (not on its way out).
    static RaceCameraInterface* Camera();

private:
    bool active = false;
    bool narrowed = false;  // a close-up's field of view is on
    engine::Ref<game_template::TimeManager> time;  // what slowed the game
};

}  // namespace hazards
