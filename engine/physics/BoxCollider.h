// BoxCollider: a box of `size` (full side lengths, metres) about the collider's centre.
// Boxes of one size, after scale, share one Bullet shape (BoxShapes.h). See Collider for when
// it acts.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/core/TypeName.h"

namespace engine {

class BoxCollider : public Collider {
public:
    DOWNRUSH_TYPE(BoxCollider)
    glm::vec3 Size() const { return size; }
    void SetSize(const glm::vec3& value);

    void Reflect(Reflector& r) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void Validate() override;

private:
    glm::vec3 size{1.0f};
};

}  // namespace engine
