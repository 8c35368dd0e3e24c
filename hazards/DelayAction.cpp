/*
 * Waits once per trigger, for the authored or the drawn time, on the real or the game clock.
 */
#include "hazards/DelayAction.h"

#include "engine/core/Random.h"

namespace hazards {

engine::Routine DelayAction::TriggerAsync(ObjectRef, ObjectRef, ObjectRef, ExtraData) {
    const DelayActionParameters& p = parameters;
    const float delay = p.Random ? engine::Random::Shared().Range(p.DelayMin, p.DelayMax) : p.Delay;
    // A delay of 0 or less takes the game-time wait even when RealTime is set.
    if (delay > 0.0f && p.RealTime)
        co_await engine::WaitRealSeconds{delay};
    else
        co_await engine::WaitSeconds{delay};
}

}  // namespace hazards
