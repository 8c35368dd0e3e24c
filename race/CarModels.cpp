#include "race/CarModels.h"

namespace race {

// Until the model switcher is on the car template every car wears the template's own model.
void PutOnModel(CarController&, int) {}
void PutOnModel(CarController&, toolkit::StorageIds) {}
void PutOnModel(CarController&, const engine::TemplateRef<CarVisuals>&) {}

}  // namespace race
