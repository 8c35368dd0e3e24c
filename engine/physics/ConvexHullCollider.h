// ConvexHullCollider: the convex hull of a point cloud (object space, metres) — for moving
// props and car bodies whose shape is not a primitive. See Collider for when it acts.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/core/TypeName.h"

namespace engine {

class ConvexHullCollider : public Collider {
public:
    DOWNRUSH_TYPE(ConvexHullCollider)
    void SetPoints(std::vector<glm::vec3> value);
    const std::vector<glm::vec3>& Points() const { return points; }

    void Reflect(Reflector& r) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void Validate() override;

private:
    std::vector<glm::vec3> points;
};

}  // namespace engine
