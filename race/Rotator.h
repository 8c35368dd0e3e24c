// Rotator: spins a prop (a windmill, a sign) at an authored rate. Every frame it adds
// rotation × frame time to its object's world Euler angles (degrees). A knocked-out car's
// model spins the same way (RandomRotator.h).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace race {

class Rotator : public engine::Component {
public:
    DOWNRUSH_TYPE(Rotator)

    glm::vec3 rotation{0.0f};  // degrees a second about the world axes

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
