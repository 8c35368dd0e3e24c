// DamageAction: hurts what the trigger acts upon — Damage × DamageMultiplier to the
// IDamageable on the target (a projectile's hit: the object it hit). A target without one, or
// none at all, is left alone. Its nested array is carried, not run.
//
// When it acts: when triggered, at once (inside a sequence it ends in the step it starts).
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/NestingAction.h"

namespace hazards {

struct DamageActionParameters : IActionParameters {
    float Damage = 0.0f;
    float DamageMultiplier = 1.0f;

    void Reflect(engine::Reflector& r) {
        r.Field("Damage", Damage);
        r.Field("DamageMultiplier", DamageMultiplier);
    }
};

class DamageAction : public NestingAction {
public:
    DOWNRUSH_TYPE(DamageAction)

    void Reflect(engine::Reflector& r) override {
        r.Field("parameters", parameters);
        ReflectNestedActions(r);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    DamageActionParameters parameters;
};

}  // namespace hazards
