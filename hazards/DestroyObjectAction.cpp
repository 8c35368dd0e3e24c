/*
 * Picks one of two references and asks the scene to destroy what it resolves to; an empty one does
 * nothing.
 */
#include "hazards/DestroyObjectAction.h"

#include "engine/core/Scene.h"

namespace hazards {

engine::Routine DestroyObjectAction::TriggerAsync(ObjectRef, ObjectRef, ObjectRef target, ExtraData) {
    Logging();
    if (engine::SceneObject* object = (parameters.UseTarget ? target : parameters.ToDestroy).Get())
        GetScene().Destroy(*object);
    co_return;
}

}  // namespace hazards
