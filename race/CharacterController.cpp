/*
 * Triggers the driver figure's idle action once, from Start; a figure with none assigned does
 * nothing.
 */
#include "race/CharacterController.h"

#include "engine/core/Reflector.h"

namespace race {

void CharacterController::Reflect(engine::Reflector& r) { r.Field("idleAction", idleAction); }

void CharacterController::Start() {
    if (!idleAction) return;
    const hazards::ObjectRef self(&Owner());
    idleAction->Trigger(self, self, self, {});
}

}  // namespace race
