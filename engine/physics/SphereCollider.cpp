/*
 * Keeps a sphere collider's radius valid and builds its Bullet shape for a given object scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    radius = value;
    Validate();
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius);
}

void SphereCollider::Validate() {
    // Written as a negated comparison so that NaN is caught too; zero passes.
    if (!(radius >= 0.0f)) {
        Log::Error(DisplayText() + ": radius " + std::to_string(radius) + " is not a length; using 0.5");
        radius = 0.5f;
    }
}

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) {
    // Absolute values keep mirrored objects positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_shared<btSphereShape>(radius * largest);
}

}  // namespace engine
