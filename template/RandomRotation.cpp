/*
 * Draws three angles from the shared generator on each enable and replaces the object's rotation
 * with them.
 */
#include "template/RandomRotation.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game_template {

void RandomRotation::Reflect(engine::Reflector& r) {
    r.Field("minRandomRotation", minRandomRotation, {.tooltip = "Euler angles, degrees"});
    r.Field("maxRandomRotation", maxRandomRotation, {.tooltip = "Euler angles, degrees"});
}

void RandomRotation::OnEnable() {
    engine::Random& random = engine::Random::Shared();
    // The draws run in the order x, y, z and advance the shared generator, so adding, dropping or
    // reordering one changes what later draws receive.
    const float x = random.Range(minRandomRotation.x, maxRandomRotation.x);
    const float y = random.Range(minRandomRotation.y, maxRandomRotation.y);
    const float z = random.Range(minRandomRotation.z, maxRandomRotation.z);
    Owner().GetTransform().SetEulerAngles({x, y, z});
}

}  // namespace game_template
