// IProjectile: what the projectile action fires — told, as it leaves the muzzle, who shot it,
// how fast it flies and how long it lingers after its hit (Projectile is the game's one).
#pragma once

#include "hazards/TriggerableAction.h"

namespace hazards {

class IProjectile {
public:
    virtual ~IProjectile() = default;
    // `root` and `origin` are the shooter's, passed on to the hit reaction; `speed` in metres a
    // second along the projectile's +z; `disableTime` in seconds after the hit reaction.
    virtual void Initialize(ObjectRef root, ObjectRef origin, float speed, float disableTime) = 0;
};

}  // namespace hazards
