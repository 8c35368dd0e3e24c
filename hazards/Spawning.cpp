/*
 * Walks up from the spawner to find the parent for a new object, instantiates the copy there, and
 * builds rotations that face out of a surface.
 */
#include "hazards/Spawning.h"

#include <glm/geometric.hpp>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "level/LevelChunk.h"

namespace hazards {

engine::SceneObject* SpawnParent(const engine::SceneObject& spawner) {
    for (const engine::SceneObject* o = &spawner; o; o = o->Parent())
        if (o->GetComponent<level::LevelChunk>()) return const_cast<engine::SceneObject*>(o);
    return nullptr;
}

engine::SceneObject& Spawn(const engine::ObjectTemplate& source, const engine::SceneObject& spawner,
                           const glm::vec3& position, const glm::quat& rotation) {
    return engine::Instantiate(spawner.GetScene(), source, SpawnParent(spawner), position, rotation);
}

glm::quat FacingAway(const glm::vec3& normal) {
    // Tests the squared length, so normals shorter than 1e-6 return before normalize could divide
    // by zero.
    if (glm::dot(normal, normal) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(normal);
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    // The cross product's length is the sine of the angle to vertical: 1e-3 is about 0.06 degrees.
    const bool level = glm::length(glm::cross(forward, worldUp)) < 1e-3f;
    return engine::Transform::LookRotation(forward, level ? glm::vec3(0.0f, 0.0f, 1.0f) : worldUp);
}

}  // namespace hazards
