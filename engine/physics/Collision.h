// What a collider's components receive in OnCollisionEnter: the other side and the contacts,
// seen from the receiving side. Transient: valid during the call only.
#pragma once

#include <span>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsBody;
class SceneObject;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world space, midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, from the other collider towards this side
    float separation = 0.0f; // metres; negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    SceneObject* object = nullptr;    // the other collider's scene object
    PhysicsBody* body = nullptr;      // the other side's body; null for the static world
    Collider* thisCollider = nullptr;
    std::span<const ContactPoint> contacts;
    // Other side's velocity minus this side's, as they were when the step that brought them
    // together began: the speed of the impact, m/s.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the solver gave this side in that step, N·s (along the contact normals).
    glm::vec3 impulse{0.0f};
};

}  // namespace engine
