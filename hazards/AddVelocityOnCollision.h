// AddVelocityOnCollision: a kick for a prop that is hit — one of its `velocity` entries, drawn
// at random (the shared generator, one draw per hit), added to its body's velocity: a traffic
// cone that flies off one way or another. With no entries it is never kicked, though the draw
// is still made.
//
// When it acts: when it collides; needs a PhysicsBody on its own object.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace hazards {

class AddVelocityOnCollision : public engine::Component {
public:
    DOWNRUSH_TYPE(AddVelocityOnCollision)

    std::vector<glm::vec3> velocity;  // metres a second, world axes

    void Reflect(engine::Reflector& r) override { r.Field("velocity", velocity); }
    void OnCollisionEnter(const engine::Collision&) override;
};

}  // namespace hazards
