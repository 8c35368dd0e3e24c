// Putting a car model on a car: the race's one door to the car's model switcher
// (CarModelSwitcher on the car's root; a car without one keeps the model it wears). The race
// controller dresses each opponent by index and the player by the stored selected car; the
// player's driver dresses the player's car again whenever the selection changes.
#pragma once

#include "engine/content/TemplateRef.h"
#include "race/CarController.h"
#include "race/CarVisuals.h"
#include "toolkit/StorageIds.h"

namespace race {

// Model `index` of the switcher's list, wrapped by its length.
void PutOnModel(CarController& car, int index);
// The model whose storage id is `id`; an id no model has leaves the current one.
void PutOnModel(CarController& car, toolkit::StorageIds id);
void PutOnModel(CarController& car, const engine::TemplateRef<CarVisuals>& model);
// The player's worn model goes to the CarModel layer (its position label keeps its own).
void MovePlayerModelToItsLayer(CarController& car);

}  // namespace race
