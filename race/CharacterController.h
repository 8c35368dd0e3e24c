// CharacterController: the driver figure of a car model. On its first frame it fires the
// figure's idle action (a looping nod or glance of the head, built from the action system's
// turns and delays) with its own object as root, origin and target. The action's routines run
// on the action's components, so they end with the model.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "hazards/TriggerableAction.h"

namespace race {

class CharacterController : public engine::Component {
public:
    DOWNRUSH_TYPE(CharacterController)

    engine::Ref<hazards::TriggerableAction> idleAction;  // authored

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
