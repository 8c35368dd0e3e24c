// CarShadow: a soft dark patch on the ground under the car, so the player can judge a jump.
// It sits on a child of the car.
// After every frame's updates it casts a ray straight down from the car against the ground
// layers and lays its object (a flat disc, drawn alpha-blended) on the surface it hits,
// shrinking and fading with the height; with no ground within `maxHeight` it hides the disc.
// While the render world does not draw (an unwatched headless run) it rests.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsLayers.h"

namespace race {

class CarShadow : public engine::Component {
public:
    DOWNRUSH_TYPE(CarShadow)

    engine::Ref<engine::SceneObject> car;     // authored: whose shadow it is
    engine::LayerMask groundLayers = engine::LayerBit(8);
    float maxHeight = 30.0f;                  // metres
    glm::vec3 size{2.0f, 1.0f, 4.2f};         // the disc's scale on the ground

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;
};

}  // namespace race
