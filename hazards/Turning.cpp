#include "hazards/Turning.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hazards::turning {
namespace {

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// The axis of a half turn of unit `v`: world up with v's part removed, so a horizontal `v`
// turns about world up; a horizontal axis for `v` straight up or down.
glm::vec3 HalfTurnAxis(const glm::vec3& v) {
    glm::vec3 axis = WorldUp - v * glm::dot(WorldUp, v);
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(v, glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::normalize(axis);
}

// The shortest rotation taking unit `from` onto unit `to`.
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), HalfTurnAxis(from));
    const glm::vec3 axis = glm::cross(from, to);
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

}  // namespace

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    // atan2 of the sine and cosine stays exact near 0 and 180 degrees, where acos does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
    const float angle = glm::radians(AngleBetween(current, target));
    if (angle <= maxRadians || angle < 1e-6f) return target;
    glm::vec3 axis = glm::cross(current, target);
    axis = glm::dot(axis, axis) < 1e-12f ? HalfTurnAxis(current) : glm::normalize(axis);
    return glm::normalize(glm::angleAxis(maxRadians, axis) * current);
}

glm::quat LookAlong(const glm::quat& current, const glm::vec3& forward) {
    const glm::vec3 f = NormalizedOrZero(forward);
    if (f == glm::vec3(0.0f)) return current;
    if (glm::length(glm::cross(f, WorldUp)) > 1e-4f) return engine::Transform::LookRotation(f, WorldUp);
    return glm::normalize(FromTo(glm::normalize(current * glm::vec3(0.0f, 0.0f, 1.0f)), f) * current);
}

engine::Routine TurnTowards(engine::Ref<engine::SceneObject> turned, glm::vec3 goal, float degreesPerSecond,
                            float threshold, bool snap) {
    // The goal rides with the object's parent: a head nodding on a car that turns under it
    // keeps nodding instead of chasing a direction the car has left behind.
    const engine::Ref<engine::SceneObject> parent(turned ? turned->Parent() : nullptr);
    const glm::vec3 goalInParent = parent ? glm::inverse(parent->GetTransform().Rotation()) * goal : goal;
    while (turned) {
        if (parent) goal = parent->GetTransform().Rotation() * goalInParent;
        engine::Transform& transform = turned->GetTransform();
        const glm::vec3 forward = transform.Forward();
        if (AngleBetween(forward, goal) <= threshold) {
            if (snap) transform.SetRotation(LookAlong(transform.Rotation(), goal));
            co_return;
        }
        const float step = glm::radians(degreesPerSecond) * engine::Time::DeltaTime();
        transform.SetRotation(LookAlong(transform.Rotation(), RotateTowards(forward, goal, step)));
        co_await engine::NextFrame{};
    }
}

}  // namespace hazards::turning
