// RandomRotator: spins a knocked-out car's visual model. The player's and the opponents'
// drivers add it to the model when the car is knocked out, with a rate drawn there, and the
// player's driver removes it when the knock-out ends. Every frame it adds rotation × frame time
// to its object's world Euler angles (degrees).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace race {

// The rule both spinners share: world Euler angles += rate × seconds.
void SpinWorldEuler(engine::Transform& transform, const glm::vec3& degreesPerSecond, float seconds);

class RandomRotator : public engine::Component {
public:
    DOWNRUSH_TYPE(RandomRotator)

    glm::vec3 rotation{0.0f};  // degrees a second about the world axes

    void Rotation(const glm::vec3& rot) { rotation = rot; }

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
