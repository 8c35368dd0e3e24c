// DestroyObjectAction: destroys an object — the trigger's target, or ToDestroy when UseTarget
// is off (a hit-point holder's die action destroying the prop itself). Its nested array is
// carried, not run.
//
// When it acts: when triggered, at once; the object goes at the end of the frame.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/NestingAction.h"

namespace hazards {

struct DestroyObjectActionParameters : IActionParameters {
    bool UseTarget = true;  // destroy the trigger's target; otherwise ToDestroy
    ObjectRef ToDestroy;

    void Reflect(engine::Reflector& r) {
        r.Field("UseTarget", UseTarget);
        r.Field("ToDestroy", ToDestroy);
    }
};

class DestroyObjectAction : public NestingAction {
public:
    DOWNRUSH_TYPE(DestroyObjectAction)

    void Reflect(engine::Reflector& r) override {
        r.Field("parameters", parameters);
        ReflectNestedActions(r);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    DestroyObjectActionParameters parameters;
};

}  // namespace hazards
