// Results of the physics world's queries (ray cast, sphere cast). Hits are transient: the
// pointers are valid until colliders are next destroyed; keep Ref<> to hold them longer.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsBody;
class SceneObject;

// Whether a query reports trigger volumes.
enum class QueryTriggers { Ignore, Collide };

struct QueryHit {
    glm::vec3 point{0.0f};   // world space: where the ray or the sphere touches the collider
    glm::vec3 normal{0.0f};  // unit, the collider's surface normal there, facing the query
    float distance = 0.0f;   // metres travelled along the direction (a sphere's centre)
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's scene object
    PhysicsBody* body = nullptr;    // the body the collider moves with; null for static world
};

}  // namespace engine
