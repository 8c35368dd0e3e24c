// CarMath: the direction arithmetic the car and its camera share, kept finite where the plain
// forms are not — a zero velocity (a held car, a car flying at speed 0) and a model facing
// straight along its up axis (climbing a wall, dropping down a shaft).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace race {

// `v` made unit length; a vector of length 0.00001 or less becomes zero.
glm::vec3 NormalizedOrZero(const glm::vec3& v);

// `current` moved towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);

// The yaw in degrees from +z to (x, 0, z), positive turning +z towards +x; 0 for a zero vector.
float YawOf(const glm::vec3& v);

// (x, 0, z) of `v` turned about +y by `degrees` (positive turns +z towards +x).
glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees);

// Whether a frame of reference stands upright: the identity, or its negative (a frame turned
// once round a tube), to within a twentieth of a degree.
bool IsUpright(const glm::quat& rotation);

// The rotation whose +z looks along `forward` and whose +y is as close to `up` as possible.
// A zero forward keeps `current`; a forward along `up` pitches `current` onto it the shortest
// way, so the model keeps its heading through the vertical.
glm::quat LookRotationOr(const glm::quat& current, const glm::vec3& forward, const glm::vec3& up);

}  // namespace race
