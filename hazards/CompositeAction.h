// CompositeAction: an action that runs its nested actions pass after pass — Loops + 1 passes,
// or endlessly when Loops is negative (SequentialAction, ParallelAction). Each pass hands the
// children the trigger's root, target and extraData, with the composite's own object as origin.
//
// Two rules keep a tree from hanging the frame:
//   - A pass that made no wait (every child finished at once: damage, spawn, an already aimed
//     look-at) waits one frame before the next pass; otherwise an endless composite would loop
//     inside one frame forever.
//   - When created (Awake), an entry through which the composite would run itself again (a
//     path "." to its own object, or composites that name each other) is reported and
//     dropped: running it would nest triggers without end.
#pragma once

#include <cstdint>

#include "engine/core/Reflector.h"
#include "hazards/IActionParameters.h"
#include "hazards/NestingAction.h"

namespace hazards {

// What the parameter record of a composite holds (SequentialActionParameters,
// ParallelActionParameters).
struct CompositeActionParameters : IActionParameters {
    int32_t Loops = 0;  // extra passes; negative: endless

    void Reflect(engine::Reflector& r) { r.Field("Loops", Loops); }
};

class CompositeAction : public NestingAction {
public:
    void Awake() override;
    // The passes; Loops is read afresh after each one, so a value tuned while it runs shows at once.
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) final;

protected:
    // One pass over the children, ending when the pass is over.
    virtual engine::Routine RunPass(ObjectRef root, ObjectRef target, ExtraData extraData) = 0;
    virtual int32_t Loops() const = 0;  // extra passes; negative: endless
};

}  // namespace hazards
