// IDamageable: what a damage action hurts — anything that takes damage (HitPointsDamageable is
// the game's one). The damage action looks for it on the object it acts upon.
#pragma once

namespace hazards {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float damage) = 0;
};

}  // namespace hazards
