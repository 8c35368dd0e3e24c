// ActivateGravityOnCollision: a prop that hangs still (its body's gravity off) until something
// touches it, then falls: a crate floating over the road drops when a car clips it.
//
// When it acts: when it collides; needs a PhysicsBody on its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"

namespace hazards {

class ActivateGravityOnCollision : public engine::Component {
public:
    DOWNRUSH_TYPE(ActivateGravityOnCollision)

    void OnCollisionEnter(const engine::Collision&) override {
        if (auto* body = Owner().GetComponent<engine::PhysicsBody>()) body->SetUseGravity(true);
    }
};

}  // namespace hazards
