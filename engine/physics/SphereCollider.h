// SphereCollider: a ball of `radius` metres about the collider's centre; the object's largest
// scale axis scales it. See Collider for when it acts.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/core/TypeName.h"

namespace engine {

class SphereCollider : public Collider {
public:
    DOWNRUSH_TYPE(SphereCollider)
    float Radius() const { return radius; }
    void SetRadius(float value);

    void Reflect(Reflector& r) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void Validate() override;

private:
    float radius = 0.5f;
};

}  // namespace engine
