// SpawnTemplateAction: makes a copy of Template — at this action's own pose with FixedPosition,
// or else where a contact happened: extraData [point, normal] (a projectile's hit), the copy at
// the point, its +z along the normal, so it faces away from the surface hit (FacingAway: on the
// road, whose normal is straight up, its +y looks down the course). Without exactly those two
// entries nothing is made; two entries that are not 3D vectors are a content fault, logged.
// The copy belongs to the chunk the action stands in (Spawning.h).
//
// When it acts: when triggered, at once; the copy's components wake in that call.
#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/TriggerableAction.h"

namespace hazards {

struct SpawnTemplateActionParameters : IActionParameters {
    const engine::ObjectTemplate* Template = nullptr;
    bool FixedPosition = false;  // at this action's pose; otherwise at the contact in extraData

    void Reflect(engine::Reflector& r) {
        r.Field("Template", Template);
        r.Field("FixedPosition", FixedPosition);
    }
};

class SpawnTemplateAction : public TriggerableAction {
public:
    DOWNRUSH_TYPE(SpawnTemplateAction)

    void Reflect(engine::Reflector& r) override { r.Field("parameters", parameters); }
    std::span<const engine::Ref<TriggerableAction>> NestedActions() const override { return {}; }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override {
        StartTriggerAsync(std::move(root), std::move(origin), std::move(target), std::move(extraData));
    }
    engine::Routine TriggerAsync(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    SpawnTemplateActionParameters parameters;
};

}  // namespace hazards
