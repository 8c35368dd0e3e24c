// ExplosionScaleDownAndCleanup: what an explosion adds to a loose prop it hits — after `delay`
// seconds the prop shrinks to nothing over `duration` seconds (game time) and is destroyed, so
// the debris of a blast clears away. Added at run time; Activate starts it.
//
// When it acts: from Activate, once a frame (routines phase) until the prop is gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace hazards {

class ExplosionScaleDownAndCleanup : public engine::Component {
public:
    DOWNRUSH_TYPE(ExplosionScaleDownAndCleanup)

    void Activate(float delay, float duration) { StartRoutine(ScaleDown(delay, duration)); }

private:
    engine::Routine ScaleDown(float delay, float duration);
};

}  // namespace hazards
