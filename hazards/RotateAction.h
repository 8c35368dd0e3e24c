// RotateAction: turns an object (the trigger's root, or TargetTransform) by EulerRotation
// degrees, at RotateSpeed degrees per second of game time, and snaps exactly onto the goal
// once within AngleThreshold. The goal is taken once, when triggered: the object's forward axis
// turned by EulerRotation in the object's own axes (Z, then X, then Y), so a nod of (10, 0, 0)
// stays a nod whichever way the object faces.
//
// When it acts: when triggered, then once a frame (routines phase) until it reaches the goal.
// A missing object ends it at once.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

struct RotateActionParameters : IActionParameters {
    bool UseRoot = true;              // turn the trigger's root; otherwise TargetTransform
    ObjectRef TargetTransform;        // what to turn when UseRoot is off
    glm::vec3 EulerRotation{0.0f};    // the turn, Euler degrees
    float RotateSpeed = 0.0f;         // degrees per second (game time)
    float AngleThreshold = 1.0f;      // degrees: close enough to snap

    void Reflect(engine::Reflector& r) {
        r.Field("UseRoot", UseRoot);
        r.Field("TargetTransform", TargetTransform);
        r.Field("EulerRotation", EulerRotation);
        r.Field("RotateSpeed", RotateSpeed);
        r.Field("AngleThreshold", AngleThreshold);
    }
};

class RotateAction : public TriggerableAction {
public:
    DOWNRUSH_TYPE(RotateAction)

    void Reflect(engine::Reflector& r) override { r.Field("parameters", parameters); }
    std::span<const engine::Ref<TriggerableAction>> NestedActions() const override { return {}; }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    RotateActionParameters parameters;
};

}  // namespace hazards
