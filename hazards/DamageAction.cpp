/*
 * Turns a trigger into a single TakeDamage call, nothing awaited on the way: Damage 10 with a
 * multiplier of 1.5 lands as 15.
 */
#include "hazards/DamageAction.h"

#include "hazards/IDamageable.h"

namespace hazards {

engine::Routine DamageAction::TriggerAsync(ObjectRef, ObjectRef, ObjectRef target, ExtraData) {
    Logging();
    if (engine::SceneObject* object = target.Get())
        if (auto* damageable = object->GetComponent<IDamageable>())
            damageable->TakeDamage(parameters.Damage * parameters.DamageMultiplier);
    co_return;
}

}  // namespace hazards
