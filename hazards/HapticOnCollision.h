// HapticOnCollision: the phone buzzes (the success pattern) when the player's car bumps the
// prop; nobody else's bump does.
//
// When it acts: when it collides with the object that carries the player's car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace hazards {

class HapticOnCollision : public engine::Component {
public:
    DOWNRUSH_TYPE(HapticOnCollision)

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace hazards
