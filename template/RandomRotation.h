// RandomRotation: each time it is enabled, turns its object to a world rotation drawn per
// axis between `minRandomRotation` and `maxRandomRotation` (Euler angles in degrees), so
// scattered copies of a prop stand each their own way. The draws come from the shared
// generator, like every gameplay draw, so a course's props stand the same way every time.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace game_template {

class RandomRotation : public engine::Component {
public:
    DOWNRUSH_TYPE(RandomRotation)
    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;

    glm::vec3 minRandomRotation{0.0f};
    glm::vec3 maxRandomRotation{0.0f};
};

}  // namespace game_template
