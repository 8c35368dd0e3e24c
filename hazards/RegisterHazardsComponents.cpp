/*
 * Hands the concrete component types of the hazards to the registry it is given, one call per
 * type. It keeps no state of its own; the registry belongs to the caller.
 */
#include "hazards/RegisterHazardsComponents.h"

#include "hazards/ActionTrigger.h"
#include "hazards/ActivateGravityOnCollision.h"
#include "hazards/ActivateOnCollision.h"
#include "hazards/AddVelocityOnCollision.h"
#include "hazards/DamageAction.h"
#include "hazards/DelayAction.h"
#include "hazards/DestroyJointAction.h"
#include "hazards/DestroyObjectAction.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionScaleDownAndCleanup.h"
#include "hazards/ExplosionTrigger.h"
#include "hazards/HapticOnCollision.h"
#include "hazards/HitPointsDamageable.h"
#include "hazards/LookAtOnCollision.h"
#include "hazards/LookAtTargetAction.h"
#include "hazards/ParallelAction.h"
#include "hazards/ParticlesDelayed.h"
#include "hazards/ParticlesTrigger.h"
#include "hazards/Projectile.h"
#include "hazards/ProjectileAction.h"
#include "hazards/RotateAction.h"
#include "hazards/ScaleBounce.h"
#include "hazards/SequentialAction.h"
#include "hazards/SpawnTemplateAction.h"
#include "hazards/SpringCell.h"
#include "hazards/SpringToy.h"

namespace hazards {

// A new component needs both its include above and a line here; the two lists run in the same
// alphabetical order, which makes a gap easy to spot. Shared bases and interfaces such as
// NestingAction and IProjectile have no line: the types built on them, ProjectileAction and
// Projectile among them, are registered instead. The parameter structs have none either, since
// each is reflected as the `parameters` field of its action. Types that refer to each other, such
// as ParticlesTrigger and ParticlesDelayed, each need their own line.
void RegisterHazardsComponents(engine::ComponentRegistry& registry) {
    registry.Register<ActionTrigger>();
    registry.Register<ActivateGravityOnCollision>();
    registry.Register<ActivateOnCollision>();
    registry.Register<AddVelocityOnCollision>();
    registry.Register<DamageAction>();
    registry.Register<DelayAction>();
    registry.Register<DestroyJointAction>();
    registry.Register<DestroyObjectAction>();
    registry.Register<Explosion>();
    registry.Register<ExplosionScaleDownAndCleanup>();
    registry.Register<ExplosionTrigger>();
    registry.Register<HapticOnCollision>();
    registry.Register<HitPointsDamageable>();
    registry.Register<LookAtOnCollision>();
    registry.Register<LookAtTargetAction>();
    registry.Register<ParallelAction>();
    registry.Register<ParticlesDelayed>();
    registry.Register<ParticlesTrigger>();
    registry.Register<Projectile>();
    registry.Register<ProjectileAction>();
    registry.Register<RotateAction>();
    registry.Register<ScaleBounce>();
    registry.Register<SequentialAction>();
    registry.Register<SpawnTemplateAction>();
    registry.Register<SpringCell>();
    registry.Register<SpringToy>();
}

}  // namespace hazards
