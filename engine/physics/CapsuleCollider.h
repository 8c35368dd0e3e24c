// CapsuleCollider: a cylinder with round ends, `height` metres from tip to tip (ends included)
// and `radius` metres thick, along the local axis `direction` (0 = x, 1 = y, 2 = z).
// See Collider for when it acts.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/core/TypeName.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    DOWNRUSH_TYPE(CapsuleCollider)
    float Radius() const { return radius; }
    float Height() const { return height; }
    int Direction() const { return direction; }
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int axis);

    void Reflect(Reflector& r) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void Validate() override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;
};

}  // namespace engine
