#include "race/CarMath.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace race {
namespace {

bool Parallel(const glm::vec3& unitA, const glm::vec3& b) {
    const glm::vec3 c = glm::cross(unitA, NormalizedOrZero(b));
    return glm::dot(c, c) < 1e-8f;
}

}  // namespace

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float YawOf(const glm::vec3& v) {
    if (v.x == 0.0f && v.z == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(v.x, v.z));
}

glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, 0.0f, v.z * c - v.x * s};
}

glm::quat LookRotationOr(const glm::quat& current, const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = NormalizedOrZero(forward);
    if (f == glm::vec3(0.0f)) return current;
    if (!Parallel(f, up)) return engine::Transform::LookRotation(f, up);
    // Along the up axis no roll is better than another: pitch the model the shortest way
    // from where it faces, so it keeps its heading (and its roof faces back on the way up).
    const glm::vec3 from = current * glm::vec3(0, 0, 1);
    const float d = glm::dot(from, f);
    if (d < -0.999999f) return glm::normalize(glm::angleAxis(glm::pi<float>(), current * glm::vec3(0, 1, 0)) * current);
    const glm::vec3 axis = glm::cross(from, f);
    return glm::normalize(glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z)) * current);
}

bool IsUpright(const glm::quat& rotation) { return std::abs(rotation.w) >= 0.9999999f; }

}  // namespace race
