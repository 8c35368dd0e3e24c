/*
 * Settles the start point first, then spawns the shell and launches it, so a trigger without a
 * template or a usable point leaves nothing behind. The incoming target is ignored.
 */
#include "hazards/ProjectileAction.h"

#include "engine/core/Log.h"
#include "hazards/Spawning.h"

namespace hazards {

void ProjectileAction::Trigger(ObjectRef root, ObjectRef origin, ObjectRef, ExtraData extraData) {
    const ProjectileActionParameters& p = parameters;
    if (!p.ProjectileTemplate) return;
    glm::vec3 start(0.0f);
    if (p.FixedPosition) {
        const engine::SceneObject* muzzle = p.Origin ? p.Origin.Get() : &Owner();
        start = muzzle->GetTransform().Position();
    } else if (const auto point = VectorAt(extraData, 0)) {
        start = *point;
    } else {
        engine::Log::Error(DisplayText() + ": FixedPosition is off and extraData holds no point to fire from; nothing fired");
        return;
    }
    // The rotation goes in with the spawn because Projectile's Initialize takes its velocity from
    // the shell's forward axis. A point (0, 1, 20) with offset (0, 0.5, 0) starts it at (0, 1.5,
    // 20).
    engine::SceneObject& shell =
        Spawn(*p.ProjectileTemplate, Owner(), start + p.PositionOffset, GetTransform().Rotation());
    if (auto* projectile = shell.GetComponent<IProjectile>())
        projectile->Initialize(std::move(root), std::move(origin), p.Speed, p.DisableTime);
}

}  // namespace hazards
