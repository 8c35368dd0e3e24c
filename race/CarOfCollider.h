// Which car a collider belongs to: the CarController on the collider's own object, or on the
// object of the body it moves with (a car's parts may carry colliders of their own). Null for
// anything that is not a car.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "race/CarController.h"

namespace race {

inline CarController* CarOfCollider(const engine::Collider& collider) {
    if (auto* car = collider.Owner().GetComponent<CarController>()) return car;
    if (const engine::PhysicsBody* body = collider.AttachedBody()) return body->Owner().GetComponent<CarController>();
    return nullptr;
}

}  // namespace race
