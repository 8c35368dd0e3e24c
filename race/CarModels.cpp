/*
 * Each call finds the CarModelSwitcher beside the CarController on the car's own object and passes
 * the request on, so callers need only hold the controller.
 */
#include "race/CarModels.h"

#include "race/CarModelSwitcher.h"
#include "race/ModelLayer.h"

namespace race {
namespace {

CarModelSwitcher* SwitcherOf(CarController& car) { return car.Owner().GetComponent<CarModelSwitcher>(); }

}  // namespace

void PutOnModel(CarController& car, int index) {
    if (CarModelSwitcher* switcher = SwitcherOf(car)) switcher->SetModel(index);
}

void PutOnModel(CarController& car, toolkit::StorageIds id) {
    if (CarModelSwitcher* switcher = SwitcherOf(car)) switcher->SetModel(id);
}

void PutOnModel(CarController& car, const engine::TemplateRef<CarVisuals>& model) {
    if (CarModelSwitcher* switcher = SwitcherOf(car)) switcher->SetModel(model);
}

void MovePlayerModelToItsLayer(CarController& car) {
    CarModelSwitcher* switcher = SwitcherOf(car);
    // Reaches what hangs under the spot at this moment, so call it after PutOnModel; a car without
    // a switcher or a spot is left alone.
    if (engine::SceneObject* spot = switcher ? switcher->GetCarVisualsObject() : nullptr)
        RecursiveLayerChange(*spot, CarModelLayer, RacePositionName);
}

}  // namespace race
