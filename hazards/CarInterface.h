// CarInterface: a racing car as the props see it — something an explosion throws. The race's
// car (race::CarController) carries it; the props build on the action system, beneath the
// race, so they reach the car through this interface.
#pragma once

#include <glm/vec3.hpp>

namespace hazards {

class CarInterface {
public:
    virtual ~CarInterface() = default;
    // The car's velocity += `velocity` (metres a second), at once.
    virtual void AddVelocity(const glm::vec3& velocity) = 0;
};

}  // namespace hazards
