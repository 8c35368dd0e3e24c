// ActionTrigger: sets an action tree off when a body enters its trigger volume — a turret that
// turns to the car driving into its range and fires. The tree's root runs with `root` (this
// object when empty) as the behaviour's root, this object as origin, and the object of the
// body that entered as target; only bodies on `layers` count (the cars by default). After
// firing it waits `cooldown` seconds (game time) before it fires again, as a turret reloads;
// entries meanwhile are passed by.
//
// When it acts: when another collider enters its trigger volume.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsLayers.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

class ActionTrigger : public engine::Component {
public:
    DOWNRUSH_TYPE(ActionTrigger)

    engine::Ref<TriggerableAction> action;
    engine::Ref<engine::SceneObject> root;            // empty: this object
    engine::LayerMask layers = engine::LayerBit(10);  // the Car layer
    float cooldown = 0.0f;                            // seconds

    void Reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    double readyAt = -1.0;  // scaled time it may fire again
};

}  // namespace hazards
