#include "engine/physics/ConvexHullCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btConvexHullComputer.h>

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
}

std::shared_ptr<btCollisionShape> ConvexHullCollider::CreateShape(const glm::vec3& scale) {
    if (points.empty()) return std::make_shared<btEmptyShape>();
    std::vector<glm::vec3> scaled(points);
    for (glm::vec3& p : scaled) p *= scale;
    auto hull = std::make_shared<btConvexHullShape>();
    // Bullet rounds a hull off with a margin outside it; the faces are moved in by the margin
    // first, so the hull still ends where its points say.
    const float margin = hull->getMargin();
    btConvexHullComputer computer;
    const float shrunk = computer.compute(&scaled[0].x, sizeof(glm::vec3), static_cast<int>(scaled.size()), margin, 0.25f);
    if (shrunk > 0.0f && computer.vertices.size() >= 4) {
        for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
        hull->setMargin(shrunk);
    } else {  // flat or tiny: as given
        for (const glm::vec3& p : scaled) hull->addPoint(btVector3(p.x, p.y, p.z), false);
    }
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace engine
