// CarModelSwitcher: dresses a car in one of the game's car models. It sits on the car's root
// beside the CarController; SetModel puts a fresh copy of a model template under the car's
// model spot and hands the copy's exhausts and turbos to the controller, so boosts play the
// model the car wears. The race calls it at level set-up (opponents by index, the player by
// the stored selected car) and again when the player picks another car.
//
// Acts only when called. The worn model lives until the next SetModel or the car's end.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "race/CarController.h"
#include "race/CarVisuals.h"
#include "toolkit/StorageIds.h"

namespace race {

class CarModelSwitcher : public engine::Component {
public:
    DOWNRUSH_TYPE(CarModelSwitcher)

    // Authored.
    std::vector<engine::TemplateRef<CarVisuals>> carVisualsTemplates;  // in the collection's order
    engine::Ref<CarController> carController;
    engine::Ref<engine::SceneObject> carVisualsSpot;  // the worn model goes under it
    // The model worn now; empty before the first SetModel.
    engine::Ref<engine::SceneObject> carVisualsInstance;

    // Takes off the worn model (it vanishes at once and is destroyed at the frame's end), puts
    // on a copy of `visualsTemplate` at the spot's origin, merges the copy's static parts into
    // one draw per material, and hands it to the controller, whose turbo it switches off. An
    // empty template changes nothing.
    void SetModel(const engine::TemplateRef<CarVisuals>& visualsTemplate);
    // The model at `index`, wrapped around the list (61 of 60 is the second; −1 the last).
    void SetModel(int index);
    // The first model whose CarStorageId is `carStorageId`; none leaves the worn model on.
    void SetModel(toolkit::StorageIds carStorageId);

    engine::SceneObject* GetCarVisualsObject() const { return carVisualsSpot.Get(); }
    // The worn model's CarVisuals; null before the first SetModel.
    CarVisuals* WornModel() const;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
