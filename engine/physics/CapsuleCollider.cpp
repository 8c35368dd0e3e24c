/*
 * Turns a radius, a tip-to-tip height and an axis number into a Bullet capsule. Each setter stores
 * its value, lets Validate replace it if it is unusable, and only then calls ShapeChanged, so a
 * rebuild starts from repaired fields. Scale is applied in CreateShape alone; the fields keep
 * their unscaled lengths.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    Validate();
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    Validate();
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    Validate();
    ShapeChanged();
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("direction", direction);
}

void CapsuleCollider::Validate() {
    // Negated so that NaN fails as well; radius < 0 would let it through. Zero is kept.
    if (!(radius >= 0.0f)) {
        Log::Error(DisplayText() + ": radius " + std::to_string(radius) + " is not a length; using 0.5");
        radius = 0.5f;
    }
    if (!(height >= 0.0f)) {
        Log::Error(DisplayText() + ": height " + std::to_string(height) + " is not a length; using 2");
        height = 2.0f;
    }
    if (direction < 0 || direction > 2) {
        Log::Error(DisplayText() + ": direction " + std::to_string(direction) +
                   " is not an axis (0 = x, 1 = y, 2 = z); using 1");
        direction = 1;
    }
}

std::shared_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) {
    // A mirrored object has negative scale, but lengths must stay positive.
    const glm::vec3 s = glm::abs(scale);
    const float along = direction == 0 ? s.x : direction == 1 ? s.y : s.z;
    // A round section cannot follow two scales, so the larger wins. With direction 1, scale (2, 3,
    // 1), radius 0.5 and height 2, across is 2, r is 1 and the straight part is 6 - 2 = 4.
    const float across = direction == 0 ? std::max(s.y, s.z) : direction == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = radius * across;
    // Bullet measures the straight part only, between the centres of the two round ends.
    const float straight = std::max(height * along - 2.0f * r, 0.0f);
    switch (direction) {
        case 0: return std::make_shared<btCapsuleShapeX>(r, straight);
        case 2: return std::make_shared<btCapsuleShapeZ>(r, straight);
        default: return std::make_shared<btCapsuleShape>(r, straight);
    }
}

}  // namespace engine
