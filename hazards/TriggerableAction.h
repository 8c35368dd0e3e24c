// TriggerableAction: the base of every authored action — a component that does one thing when
// triggered or runs other actions in sequence or in parallel: wait (DelayAction), turn
// (LookAtTargetAction, RotateAction), the composites (SequentialAction, ParallelAction), and the
// props' own (DamageAction, DestroyJointAction, DestroyObjectAction, SpawnTemplateAction,
// ProjectileAction). Designers build a behaviour as a tree of actions; code fires only its root
// (a projectile's hit, a hit-point holder's death, an ActionTrigger, a driver's idle nod):
//
//   idleAction->Trigger(&Owner(), &Owner(), &Owner(), {});      // fire and forget
//   co_await sequence->TriggerAsync(root, origin, target, {});   // inside a routine: wait for it
//
// The arguments, the same for every action:
//   root       the object that owns the behaviour (a prop, a character); the turning actions
//              turn it
//   origin     where the trigger came from; composites pass their own object to their children
//   target     the object acted upon (what to look at, to damage, to destroy; what a shell hit)
//   extraData  free-form values (ExtraData.h), passed down the tree unchanged
//
// When it acts: only when triggered, never in the frame hooks. Trigger starts the work; most
// actions start their own TriggerAsync as a routine on their own component, so it ends when
// the action's object is deactivated or destroyed. TriggerAsync awaited inside another routine
// runs under that routine's owner instead. An action keeps no state between triggers: each
// trigger makes a new routine with its own counters, and triggering again while one runs
// starts a second one beside it.
//
// Writing an action: TriggerAsync's first step runs at once (when the routine is started or
// awaited), while the action surely exists. After every wait it re-checks a Ref to itself and
// to every object it holds, and ends quietly when one is gone.
#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "hazards/ExtraData.h"
#include "hazards/IAction.h"

namespace hazards {

using ObjectRef = engine::Ref<engine::SceneObject>;

class TriggerableAction : public engine::Component, public IAction {
public:
    // The authored actions this one holds; empty for actions that hold none. Composites run
    // them; the others only carry them for the tools that walk a tree.
    virtual std::span<const engine::Ref<TriggerableAction>> NestedActions() const = 0;

    virtual void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) = 0;
    // The multi-frame form, for a routine to await. By default: Trigger, then end at once.
    virtual engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData);
    // No action of the game needs to be stopped from outside; the hook is there for one that does.
    virtual void Terminate() {}

    // The game's single-shot actions call it first thing; a place to hang tracing of action
    // trees while debugging. Silent.
    void Logging() const {}

protected:
    // What Trigger does for most actions: TriggerAsync, started as a routine of this component.
    void StartTriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData);
    // This action's own object, as the origin a composite hands its children.
    ObjectRef OwnObject() { return ObjectRef(&Owner()); }
};

}  // namespace hazards
