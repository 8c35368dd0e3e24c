#include "collection/RegisterCollectionTypes.h"

#include "collection/CarSelectionButton.h"
#include "collection/CarsManager.h"

namespace collection {

void RegisterCollectionTypes(engine::ComponentRegistry& components) {
    components.Register<CarsManager>();
    components.Register<CarSelectionButton>();
}

}  // namespace collection
