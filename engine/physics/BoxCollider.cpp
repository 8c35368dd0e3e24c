/*
 * Keeps a box's side lengths free of negative values and turns them into a shared Bullet box
 * shape; SetSize validates before it announces the change.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/physics/BoxShapes.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& value) {
    size = value;
    Validate();
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("size", size);
}

void BoxCollider::Validate() {
    if (size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error(DisplayText() + ": size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                   std::to_string(size.z) + ") has a negative side; using its length");
        size = glm::abs(size);
    }
}

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) {
    // Bullet boxes take half sides, and the abs absorbs a mirrored scale: size (2, 4, 6) at scale
    // (-1, 1, 1) asks for (1, 2, 3).
    return SharedBoxShape(glm::abs(size * scale) * 0.5f);
}

}  // namespace engine
