/*
 * Filters trigger entries by cooldown and layer, then starts the action tree.
 */
#include "hazards/ActionTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace hazards {

void ActionTrigger::Reflect(engine::Reflector& r) {
    r.Field("action", action);
    r.Field("root", root, {.tooltip = "the behaviour's root; empty: this object"});
    r.Field("layers", layers, {.tooltip = "bit n set: bodies on layer n set it off"});
    r.Field("cooldown", cooldown, {.tooltip = "seconds before it fires again"});
}

void ActionTrigger::OnTriggerEnter(engine::Collider& other) {
    TriggerableAction* tree = action.Get();
    if (!tree || engine::Time::ScaledTime() < readyAt) return;
    engine::PhysicsBody* body = other.AttachedBody();
    // A collider attached to a body counts as the body's object, whose layer is the one tested.
    engine::SceneObject& entered = body ? body->Owner() : other.Owner();
    if (!(layers & engine::LayerBit(entered.Layer()))) return;
    // Set only after the layer test, so ignored bodies use up no cooldown. Fired at 12 with
    // cooldown 3, it fires again from 15 on.
    readyAt = engine::Time::ScaledTime() + cooldown;
    tree->Trigger(root ? root : ObjectRef(&Owner()), ObjectRef(&Owner()), ObjectRef(&entered), {});
}

}  // namespace hazards
