// ShopCamera: circles the player's car on the collection screen, looking at it. Every frame
// (Update), while a car is set, it sits positionOffset.x metres from the car and
// positionOffset.y above it, at an angle that turns rotationSpeed times a second in real
// time — it keeps turning while the game is paused or slowed — and looks at the point
// lookAtOffset metres above the car. Without a car set it takes the race's player car.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace collection {

class ShopCamera final : public engine::Component {
public:
    DOWNRUSH_TYPE(ShopCamera)
    void Reflect(engine::Reflector& r) override {
        r.Field("_playerCar", playerCar);
        r.Field("positionOffset", positionOffset, {.tooltip = "x: orbit radius, y: height, in metres"});
        r.Field("lookAtOffset", lookAtOffset, {.tooltip = "height looked at above the car, in metres"});
        r.Field("rotationSpeed", rotationSpeed, {.tooltip = "turns per second, in real time"});
    }
    void Update() override;
    void SetPlayerCar(engine::SceneObject* car) { playerCar = engine::Ref<engine::SceneObject>(car); }

    engine::Ref<engine::SceneObject> playerCar;
    glm::vec2 positionOffset{5.0f, 2.0f};
    float lookAtOffset = 0.6f;
    float rotationSpeed = 0.05f;
};

}  // namespace collection
