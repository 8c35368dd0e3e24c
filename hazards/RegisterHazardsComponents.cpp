#include "hazards/RegisterHazardsComponents.h"

#include "hazards/DamageAction.h"
#include "hazards/DelayAction.h"
#include "hazards/DestroyJointAction.h"
#include "hazards/DestroyObjectAction.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionScaleDownAndCleanup.h"
#include "hazards/ExplosionTrigger.h"
#include "hazards/HitPointsDamageable.h"
#include "hazards/LookAtTargetAction.h"
#include "hazards/ParallelAction.h"
#include "hazards/Projectile.h"
#include "hazards/ProjectileAction.h"
#include "hazards/RotateAction.h"
#include "hazards/SequentialAction.h"
#include "hazards/SpawnTemplateAction.h"

namespace hazards {

void RegisterHazardsComponents(engine::ComponentRegistry& registry) {
    registry.Register<DamageAction>();
    registry.Register<DelayAction>();
    registry.Register<DestroyJointAction>();
    registry.Register<DestroyObjectAction>();
    registry.Register<Explosion>();
    registry.Register<ExplosionScaleDownAndCleanup>();
    registry.Register<ExplosionTrigger>();
    registry.Register<HitPointsDamageable>();
    registry.Register<LookAtTargetAction>();
    registry.Register<ParallelAction>();
    registry.Register<Projectile>();
    registry.Register<ProjectileAction>();
    registry.Register<RotateAction>();
    registry.Register<SequentialAction>();
    registry.Register<SpawnTemplateAction>();
}

}  // namespace hazards
