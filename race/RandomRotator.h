// RandomRotator: spins a knocked-out car's visual model — a Rotator whose rate is drawn at the
// knock-out rather than authored. CarController::KnockOut adds it to the model with its rate,
// and StopTumbling removes it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/TypeName.h"
#include "race/Rotator.h"

namespace race {

class RandomRotator final : public Rotator {
public:
    DOWNRUSH_TYPE(RandomRotator)

    void Rotation(const glm::vec3& rot) { rotation = rot; }
};

}  // namespace race
