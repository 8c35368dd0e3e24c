// Turning: the direction arithmetic of the look-at and rotate actions, kept finite where a
// plain look rotation is not — a zero direction (an object asked to look at itself), opposite
// directions (a half turn) and directions straight up or down (where world up names no heading).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace hazards::turning {

// `v` made unit length; a vector shorter than 0.00001 becomes zero.
glm::vec3 NormalizedOrZero(const glm::vec3& v);
// The angle between two directions in degrees; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b);
// Unit `current` turned towards unit `target` by at most `maxRadians`, along the great circle.
// A half turn of a horizontal direction goes about world up.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians);
// The rotation that looks along `forward` with world up as up. A zero forward keeps `current`;
// a forward straight up or down tilts `current` onto it the shortest way, keeping its heading.
glm::quat LookAlong(const glm::quat& current, const glm::vec3& forward);

// The turn of the look-at and rotate actions, for them to await: once a frame, turns the
// forward axis of `turned` towards unit `goal` by degreesPerSecond × the frame time (game
// time), looking along it with world up as up, until within `threshold` degrees of `goal`;
// then, when `snap`, looks exactly along `goal`. `goal` is held in the axes of the object's
// parent as it was when the turn began, so it turns with the parent (on a still parent it is
// the world direction given). The first step is taken at once; it ends when `turned` is gone.
engine::Routine TurnTowards(engine::Ref<engine::SceneObject> turned, glm::vec3 goal, float degreesPerSecond,
                            float threshold, bool snap);

}  // namespace hazards::turning
