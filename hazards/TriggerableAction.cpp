/*
 * Links the two ways to fire an action, each built on the other. An action whose Trigger calls
 * StartTriggerAsync must override TriggerAsync, or the two call each other without end.
 */
#include "hazards/TriggerableAction.h"

namespace hazards {

engine::Routine TriggerableAction::TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target,
                                                ExtraData extraData) {
    Trigger(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    co_return;
}

void TriggerableAction::StartTriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) {
    StartRoutine(TriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData)));
}

}  // namespace hazards
