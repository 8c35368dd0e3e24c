// TimeManager: slow motion. It ramps the game's time scale towards a target and back, and
// keeps the physics step in step with it (0.02 s × the time scale), so the world keeps moving
// smoothly while slowed. Ramps count real time; each call replaces the ramp under way.
//
//   SlowMotionInOut(0.2, 1, 0.5, 0.5)  down to 0.2 within half a real second, hold one second,
//                                      back to 1 within half a second
//   SlowMotionIn(0.3, 0.25)            down to 0.3 (a straight ramp) and stay there
//   SlowMotionOut(0.5)                 back to 1
//
// Time scales are kept within 0..1. A ramp of 0 seconds applies its value at once, and every
// ramp ends on its value exactly; back at 1 the physics step is the default again. `slowmo` is
// set while a slow motion is on (for SlowMotionInOut, until its hold ends). Frame moments: when
// created it sets the time scale to 1; the ramps are routines of its own (after each frame's
// updates). A singleton: TimeManager::Instance() makes one when the scene has none.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "template/Singleton.h"

namespace game_template {

class TimeManager : public Singleton<TimeManager> {
public:
    DOWNRUSH_TYPE(TimeManager)
    void Awake() override;

    void SlowMotionInOut(float timeScaleTarget, float duration, float easeInDuration, float easeOutDuration);
    void SlowMotionIn(float timeScaleTarget, float easeInDuration);
    void SlowMotionOut(float easeOutDuration);

    // Sets the time scale (clamped to 0..1) and the physics step that goes with it.
    static void SetTimeScale(float scale);

    bool slowmo = false;

private:
    engine::Routine InOut(float target, float duration, float easeIn, float easeOut);
    engine::Routine Ramp(float target, float ease, bool endsSlowmo);
};

}  // namespace game_template
