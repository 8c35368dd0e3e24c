// PickupBoost: a boost pad. Any car that drives into its trigger volume — the player's or an
// opponent's — gets `duration` seconds of boost drive at `strentgh` (CarController::Boost);
// anything that is not a car is ignored.
//
// Frame moments: trigger (a collider entering) only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace race {

class PickupBoost : public engine::Component {
public:
    DOWNRUSH_TYPE(PickupBoost)

    float duration = 0.0f;  // authored, seconds
    float strentgh = 0.0f;  // authored: the boost value the car drives with meanwhile

    void Reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
