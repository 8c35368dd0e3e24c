/*
 * Chooses between two placements, the action's own pose or a contact, and spawns without ever
 * waiting. A missing template ends it before either is tried.
 */
#include "hazards/SpawnTemplateAction.h"

#include "engine/core/Log.h"
#include "hazards/Spawning.h"

namespace hazards {

engine::Routine SpawnTemplateAction::TriggerAsync(ObjectRef, ObjectRef, ObjectRef, ExtraData extraData) {
    Logging();
    const engine::ObjectTemplate* source = parameters.Template;
    if (!source) co_return;
    const engine::Transform& own = GetTransform();
    if (parameters.FixedPosition) {
        Spawn(*source, Owner(), own.Position(), own.Rotation());
        co_return;
    }
    // Any other count, three entries included, ends quietly; only a pair of the wrong kind is
    // logged.
    if (extraData.size() != 2) co_return;
    const auto point = VectorAt(extraData, 0);
    const auto normal = VectorAt(extraData, 1);
    if (!point || !normal) {
        engine::Log::Error(DisplayText() + ": extraData holds two values that are not a point and a normal; nothing spawned");
        co_return;
    }
    Spawn(*source, Owner(), *point, FacingAway(*normal));
}

}  // namespace hazards
