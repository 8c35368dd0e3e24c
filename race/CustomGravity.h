// CustomGravity: gravity of a prop's own instead of the engine's. While enabled its body
// ignores the world's gravity; every physics step this component pulls it with the world's
// gravity plus `overrideGravity` plus `zoneOverride` (what a zone adds; an EffectsZone clears
// it when the body leaves), all times `gravityScale`: 0 floats, 1 falls as the world does.
// Each step's sums go to the debug log ("Zone Gravity: ", "Override Gravity: ", "Final
// Gravity: "), never to the player's console.
//
// Frame moments:
//   enabled       the body stops using the engine's gravity
//   physics step  adds the sum as an acceleration
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"

namespace race {

class CustomGravity : public engine::Component {
public:
    DOWNRUSH_TYPE(CustomGravity)

    float gravityScale = 1.0f;             // authored
    glm::vec3 overrideGravity{0.0f};       // authored: added to the world's, m/s²
    glm::vec3 zoneOverride{0.0f};          // given by a zone, m/s²

    engine::PhysicsBody* body();

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::PhysicsBody> m_body;
};

}  // namespace race
