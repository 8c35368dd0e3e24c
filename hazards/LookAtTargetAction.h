// LookAtTargetAction: turns an object (the trigger's root, or TargetTransform) to face a point
// (the trigger's target, or LookAtTarget), at once or at RotateSpeed degrees per second of game
// time, in the horizontal plane unless IgnoreY is off. The direction is taken once, when
// triggered; the turn ends within AngleThreshold degrees of it, without a final snap.
//
// When it acts: when triggered, then once a frame (routines phase) until it faces the point.
// A missing object or point ends it at once. An object asked to look at itself, or at a point
// straight above or below it while IgnoreY is on, has nothing to face and keeps its rotation.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

struct LookAtTargetActionParameters : IActionParameters {
    bool UseRoot = true;        // turn the trigger's root; otherwise TargetTransform
    ObjectRef TargetTransform;  // what to turn when UseRoot is off
    bool UseTarget = true;      // face the trigger's target; otherwise LookAtTarget
    ObjectRef LookAtTarget;     // what to face when UseTarget is off
    bool Instant = false;       // turn at once
    float RotateSpeed = 0.0f;   // degrees per second (game time)
    float AngleThreshold = 1.0f;  // degrees: close enough
    bool IgnoreY = true;        // turn in the horizontal plane only

    void Reflect(engine::Reflector& r) {
        r.Field("UseRoot", UseRoot);
        r.Field("TargetTransform", TargetTransform);
        r.Field("UseTarget", UseTarget);
        r.Field("LookAtTarget", LookAtTarget);
        r.Field("Instant", Instant);
        r.Field("RotateSpeed", RotateSpeed);
        r.Field("AngleThreshold", AngleThreshold);
        r.Field("IgnoreY", IgnoreY);
    }
};

class LookAtTargetAction : public TriggerableAction {
public:
    DOWNRUSH_TYPE(LookAtTargetAction)

    void Reflect(engine::Reflector& r) override { r.Field("parameters", parameters); }
    std::span<const engine::Ref<TriggerableAction>> NestedActions() const override { return {}; }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    LookAtTargetActionParameters parameters;
};

}  // namespace hazards
