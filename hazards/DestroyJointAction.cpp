#include "hazards/DestroyJointAction.h"

#include "engine/core/Scene.h"
#include "engine/physics/Joint.h"

namespace hazards {

engine::Routine DestroyJointAction::TriggerAsync(ObjectRef, ObjectRef, ObjectRef target, ExtraData) {
    Logging();
    if (engine::SceneObject* object = target.Get())
        if (auto* joint = object->GetComponentInChildren<engine::Joint>()) {
            // Let go now, not at the end of the frame: the rest of this step's tree sees it loose.
            joint->SetEnabled(false);
            GetScene().Destroy(*joint);
        }
    co_return;
}

}  // namespace hazards
