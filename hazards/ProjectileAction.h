// ProjectileAction: fires a shell — a copy of ProjectileTemplate, whose root carries an
// IProjectile, started at Origin (this action's object when empty) plus PositionOffset, or with
// FixedPosition off at the point in extraData[0] plus PositionOffset, facing as this action's
// object faces, and flying at Speed. Aim it by turning this action's object (a look-at or
// rotate action on a turret's head). The shell is handed the trigger's root and origin, so its
// hit reaction sees the shooter as root, and belongs to the chunk this action stands in
// (Spawning.h). Its nested array is carried, not run.
//
// When it acts: when triggered, at once (Trigger does the work; TriggerAsync is the base one).
// FixedPosition off without a point in extraData is a content fault: logged, nothing fired.
#pragma once

#include <glm/vec3.hpp>

#include "engine/content/TemplateRef.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/IActionParameters.h"
#include "hazards/IProjectile.h"
#include "hazards/NestingAction.h"

namespace hazards {

struct ProjectileActionParameters : IActionParameters {
    engine::TemplateRef<IProjectile> ProjectileTemplate;
    float Speed = 0.0f;          // metres a second along the shell's +z
    float DisableTime = 0.0f;    // seconds from the end of its hit reaction to its removal
    bool FixedPosition = true;   // start at Origin; otherwise at extraData's point
    ObjectRef Origin;            // the muzzle; empty: this action's object
    glm::vec3 PositionOffset{0.0f};  // world metres added to the start

    void Reflect(engine::Reflector& r) {
        r.Field("ProjectileTemplate", ProjectileTemplate);
        r.Field("Speed", Speed);
        r.Field("DisableTime", DisableTime);
        r.Field("FixedPosition", FixedPosition);
        r.Field("Origin", Origin);
        r.Field("PositionOffset", PositionOffset);
    }
};

class ProjectileAction : public NestingAction {
public:
    DOWNRUSH_TYPE(ProjectileAction)

    void Reflect(engine::Reflector& r) override {
        ReflectNestedActions(r);
        r.Field("parameters", parameters);
    }
    void Trigger(ObjectRef root, ObjectRef origin, ObjectRef target, ExtraData extraData) override;

    ProjectileActionParameters parameters;
};

}  // namespace hazards
