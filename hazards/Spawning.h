// Spawning: where the props' actions put what they make — a projectile, a mine left where a
// shell landed, a burst of debris.
//
// What a hazard makes belongs to the course piece it stands in: it is made a child of the
// nearest chunk (LevelChunk) above the action's object and goes with that chunk when the
// course is cleared for the next level. (A chunk never moves once placed, so its children's
// bodies keep their world poses.) Outside a chunk — a test scene, a prop placed by hand — it
// is made at the top of the scene.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
class ObjectTemplate;
}

namespace hazards {

// The nearest chunk above `spawner` (or `spawner` itself), or null outside a chunk.
engine::SceneObject* SpawnParent(const engine::SceneObject& spawner);
// A copy of `source` at the world pose given, made where `spawner`'s spawns belong.
engine::SceneObject& Spawn(const engine::ObjectTemplate& source, const engine::SceneObject& spawner,
                           const glm::vec3& position, const glm::quat& rotation);

// The rotation whose +z looks along `normal` (out of a surface), with world up as up; for a
// surface facing straight up or down (the road), whose normal names no heading, +y looks down
// the course (+z) instead. A zero normal gives no turn.
glm::quat FacingAway(const glm::vec3& normal);

}  // namespace hazards
