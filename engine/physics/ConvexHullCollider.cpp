#include "engine/physics/ConvexHullCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace engine {

void ConvexHullCollider::SetPoints(std::vector<glm::vec3> value) {
    points = std::move(value);
    Validate();
    ShapeChanged();
}

void ConvexHullCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("points", points);
}

void ConvexHullCollider::Validate() {
    const size_t before = points.size();
    std::erase_if(points, [](const glm::vec3& p) {
        return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
    });
    if (points.size() != before)
        Log::Error(DisplayText() + ": points has " + std::to_string(before - points.size()) +
                   " points that are not numbers; left out");
    if (points.empty()) Log::Error(DisplayText() + ": points is empty; the hull collides with nothing");
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::CreateShape(const glm::vec3& scale) {
    if (points.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                    static_cast<int>(sizeof(glm::vec3)));
    hull->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    return hull;
}

}  // namespace engine
