// DestroyJointAction: breaks one physics joint of what the trigger acts upon — the first joint
// component on the target or below it (active objects only, in hierarchy order). The joint
// goes, its object stays: a brick held in a wall falls loose. No joint, nothing happens. Its
// nested array is carried, not run.
//
// When it acts: when triggered, at once; the joint lets go at once and its component goes at
// the end of the frame.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/NestingAction.h"

namespace hazards {

class DestroyJointAction : public NestingAction {
public:
    DOWNRUSH_TYPE(DestroyJointAction)

    void Reflect(engine::Reflector& r) override { ReflectNestedActions(r); }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;
};

}  // namespace hazards
