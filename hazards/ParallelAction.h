// ParallelAction: runs its nested actions side by side and waits until all have ended, for
// Loops + 1 passes (endlessly when Loops is negative; see CompositeAction). Each child runs
// as a routine of this component, started in array order and each at once up to its first
// wait. Trigger, unlike TriggerAsync, fires every child's own Trigger once and returns: Loops
// plays no part there.
//
// When it acts: when triggered, then in the routines phase of the frames its children wait
// in; a pass ends in the frame after its last child ends. The children stop with this
// object's deactivation or destruction, and so does the pass waiting for them.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/CompositeAction.h"

namespace hazards {

struct ParallelActionParameters : CompositeActionParameters {};

class ParallelAction : public CompositeAction {
public:
    DOWNRUSH_TYPE(ParallelAction)

    void Reflect(engine::Reflector& r) override {
        ReflectNestedActions(r);
        r.Field("parameters", parameters);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    ParallelActionParameters parameters;

protected:
    engine::Routine RunPass(ObjectRef root, ObjectRef target, ExtraData extraData) override;
    int32_t Loops() const override { return parameters.Loops; }
};

}  // namespace hazards
