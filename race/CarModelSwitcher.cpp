#include "race/CarModelSwitcher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/StaticBatcher.h"

namespace race {

void CarModelSwitcher::Reflect(engine::Reflector& r) {
    r.Field("carVisualsTemplates", carVisualsTemplates);
    r.Field("carController", carController);
    r.Field("carVisualsSpot", carVisualsSpot);
    r.Field("carVisualsInstance", carVisualsInstance);
}

CarVisuals* CarModelSwitcher::WornModel() const {
    return carVisualsInstance ? carVisualsInstance->GetComponent<CarVisuals>() : nullptr;
}

void CarModelSwitcher::SetModel(const engine::TemplateRef<CarVisuals>& visualsTemplate) {
    if (!visualsTemplate) {
        engine::Log::Error(Owner().Name() + ": CarModelSwitcher was given no car model; the worn one stays");
        return;
    }
    if (carVisualsInstance) {
        // Hidden now rather than at the frame's end, so the two models never draw together.
        carVisualsInstance->SetActive(false);
        Owner().GetScene().Destroy(*carVisualsInstance);
        carVisualsInstance = nullptr;
    }
    engine::SceneObject* spot = carVisualsSpot.Get();
    if (!spot) {
        // Still on the car, so it follows it, if not where the car would turn it.
        engine::Log::Error(Owner().Name() + ": CarModelSwitcher has no carVisualsSpot; the model goes on the car's root");
        spot = &Owner();
    }
    engine::SceneObject& model = engine::Instantiate(Owner().GetScene(), *visualsTemplate, spot);
    engine::Transform& pose = model.GetTransform();
    pose.SetLocalPosition(glm::vec3(0.0f));
    pose.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Body, wheels and the driver's seat draw as one mesh; only the moving head draws alone.
    engine::MergeStaticMeshes(model);
    carVisualsInstance = &model;
    if (carController) carController->SetCarVisualsController(model.GetComponent<CarVisuals>());
}

void CarModelSwitcher::SetModel(int index) {
    const auto count = static_cast<int>(carVisualsTemplates.size());
    if (count == 0) {
        engine::Log::Error(Owner().Name() + ": CarModelSwitcher has no car models to choose from");
        return;
    }
    // Wraps from 0 up as the remainder does; a negative index counts back from the end
    // instead of reading outside the list.
    const int wrapped = ((index % count) + count) % count;
    SetModel(carVisualsTemplates[static_cast<size_t>(wrapped)]);
}

void CarModelSwitcher::SetModel(toolkit::StorageIds carStorageId) {
    for (const auto& visualsTemplate : carVisualsTemplates) {
        const CarVisuals* authored = visualsTemplate.Defaults();
        if (authored && authored->CarStorageId() == carStorageId) {
            SetModel(visualsTemplate);
            return;
        }
    }
    engine::Log::Error(Owner().Name() + ": no car model carries " + engine::EnumName(carStorageId) +
                       "; the worn one stays");
}

}  // namespace race
