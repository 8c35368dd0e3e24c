#include "collection/ShopCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/PlayerCar.h"
#include "toolkit/Modules.h"

namespace collection {

void ShopCamera::Update() {
    engine::SceneObject* car = playerCar.Get();
    // In the race nobody hands the camera a car: it orbits the player's.
    if (!car)
        if (race::PlayerCar* player = toolkit::Modules::Get<race::PlayerCar>()) {
            car = &player->Owner();
            playerCar = engine::Ref<engine::SceneObject>(car);
        }
    if (!car) return;
    // Whole turns are dropped in double first, so the angle keeps its precision after hours.
    const double turns = engine::Time::UnscaledTime() * static_cast<double>(rotationSpeed);
    const float degrees = static_cast<float>((turns - std::floor(turns)) * 360.0);
    const glm::vec3 offset = engine::Transform::Euler({0.0f, degrees, 0.0f}) * glm::vec3(positionOffset.x, 0.0f, 0.0f);
    const glm::vec3 carPosition = car->GetTransform().Position();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(carPosition + offset + glm::vec3(0.0f, positionOffset.y, 0.0f));
    transform.LookAt(carPosition + glm::vec3(0.0f, lookAtOffset, 0.0f));
}

}  // namespace collection
