// DelayAction: waits, as a step of a sequence — a fixed time, or one drawn from the shared
// random generator, in game time or in real (unscaled) time. Its nested array is carried, not
// run. When it acts: only when triggered (see TriggerableAction); the trigger's arguments
// play no part.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/NestingAction.h"

namespace hazards {

struct DelayActionParameters : IActionParameters {
    bool Random = false;   // draw the delay from [DelayMin, DelayMax] instead of using Delay
    float Delay = 0.0f;    // seconds
    float DelayMin = 0.0f; // seconds
    float DelayMax = 0.0f; // seconds
    bool RealTime = false; // count real seconds, untouched by slow motion

    void Reflect(engine::Reflector& r) {
        r.Field("Random", Random);
        r.Field("Delay", Delay);
        r.Field("DelayMin", DelayMin);
        r.Field("DelayMax", DelayMax);
        r.Field("RealTime", RealTime);
    }
};

class DelayAction : public NestingAction {
public:
    DOWNRUSH_TYPE(DelayAction)

    void Reflect(engine::Reflector& r) override {
        r.Field("parameters", parameters);
        ReflectNestedActions(r);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    // Draws (when Random) once, then waits; a delay of 0 or less still waits one frame.
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    DelayActionParameters parameters;
};

}  // namespace hazards
