// CarCollectionInterface: what the race asks of the car collection — the templates of every
// car model the player can own, in collection order. The collection's manager registers
// itself under this interface in the module registry; the player's car looks it up to find
// the template of the selected car. (The collection builds on the race, so the race sees it
// only through this interface.)
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "race/CarVisuals.h"

namespace race {

class CarCollectionInterface {
public:
    virtual ~CarCollectionInterface() = default;
    virtual const std::vector<engine::TemplateRef<CarVisuals>>& GetCarsList() const = 0;
};

}  // namespace race
