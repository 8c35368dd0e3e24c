// SequentialAction: runs its nested actions one after another, each until it has ended, for
// Loops + 1 passes (endlessly when Loops is negative; see CompositeAction for the rules that
// keep an endless one from hanging the frame).
//
// When it acts: when triggered, then whenever the running child's waits end (routines phase).
// Trigger runs it as a routine of this component: it stops when this object is deactivated or
// destroyed.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/CompositeAction.h"

namespace hazards {

struct SequentialActionParameters : CompositeActionParameters {};

class SequentialAction : public CompositeAction {
public:
    DOWNRUSH_TYPE(SequentialAction)

    void Reflect(engine::Reflector& r) override {
        ReflectNestedActions(r);
        r.Field("parameters", parameters);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }

    SequentialActionParameters parameters;

protected:
    engine::Routine RunPass(ObjectRef root, ObjectRef target, ExtraData extraData) override;
    int32_t Loops() const override { return parameters.Loops; }
};

}  // namespace hazards
