// CarVisuals: one car model — its storage id, body, wheels and its exhaust and turbo
// effects. It sits on the root of each model template; the car's model switcher puts a copy
// under the car and hands it to the car's controller, which switches the effects. Acts only
// when called.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/render/ParticleSystem.h"
#include "toolkit/StorageIds.h"

namespace race {

class CarVisuals : public engine::Component {
public:
    DOWNRUSH_TYPE(CarVisuals)

    toolkit::StorageIds carStorageId = toolkit::StorageIds::Car01;  // authored: Car01 … Car60
    engine::Ref<engine::SceneObject> body;
    std::vector<engine::Ref<engine::SceneObject>> wheels;
    std::vector<engine::Ref<engine::ParticleSystem>> exhausts;  // on while driving normally
    std::vector<engine::Ref<engine::ParticleSystem>> turbos;    // on while boosting

    toolkit::StorageIds CarStorageId() const { return carStorageId; }
    const std::vector<engine::Ref<engine::SceneObject>>& GetWheels() const { return wheels; }

    // true: exhausts stop, turbos play; false: the other way round.
    void SetTurbo(bool value);
    void SetExhaust(bool value);
    // Stops every exhaust, then every turbo.
    void DisableParticles();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
