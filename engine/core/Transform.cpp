/*
 * Keeps each transform's world pose as a cache that is filled on demand from the local pose. The
 * setters all end in Touch, which takes a new stamp and marks the subtree stale, while world reads
 * pass through RefreshWorld, which brings the ancestors up to date before combining them with the
 * local values. World setters convert into the parent's space and hand over to the local setters,
 * so stamping and marking happen in one place. The static rotation helpers work on their arguments
 * alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// One counter serves all transforms, so a later change has a larger stamp than any earlier one and
// stamps of different objects can be compared.
uint64_t NextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360 in float; folding it to 0 keeps the
    // result below 360. An input of -90 gives 270.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Touch() {
    changeStamp = NextStamp();
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    if (worldStale) return;
    worldStale = true;
    for (SceneObject* child : owner.Children()) child->GetTransform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!worldStale) return;
    const glm::mat4 local = LocalMatrix();
    if (const Transform* parent = Parent()) {
        // The parent goes first: its cached values are read next, and a valid child under a stale
        // parent would be missed by a later MarkWorldStale, which stops at that parent.
        parent->RefreshWorld();
        world = parent->world * local;
        worldRotation = parent->worldRotation * localRotation;
        // Multiplied per axis, so it ignores how the rotations mix the axes: a child rolled 90
        // degrees under a parent scaled (2, 1, 1) reports (2, 1, 1), though its own y axis is the
        // one stretched.
        worldScale = parent->worldScale * localScale;
        // An own change stamped 5 under a parent stamped 9 gives 9.
        worldStamp = std::max(changeStamp, parent->worldStamp);
    } else {
        world = local;
        worldRotation = localRotation;
        worldScale = localScale;
        worldStamp = changeStamp;
    }
    worldStale = false;
    inverseStale = true;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // The conversion to a matrix needs unit length, and repeated Rotate calls would otherwise
    // drift away from it.
    localRotation = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale = scale;
    Touch();
}

glm::mat4 Transform::LocalMatrix() const {
    // Scale acts first, then rotation, then translation: with scale 2, yaw 90 and position (10, 0,
    // 0), the point (0, 0, 1) becomes (0, 0, 2), (2, 0, 0), then (12, 0, 0).
    return glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
           glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    RefreshWorld();
    return world;
}

glm::mat4 Transform::WorldToLocal() const {
    RefreshWorld();
    if (inverseStale) {
        inverseWorld = glm::inverse(world);
        inverseStale = false;
    }
    return inverseWorld;
}

glm::vec3 Transform::Position() const {
    RefreshWorld();
    return glm::vec3(world[3]);
}

glm::quat Transform::Rotation() const {
    RefreshWorld();
    return worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    RefreshWorld();
    return worldScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    // Solves world = parent * local for local: a wanted yaw of 120 under a parent at 90 gives a
    // local yaw of 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(LocalToWorld() * glm::vec4(vector, 0.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 forward = target - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, up));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    const glm::vec3 position = point + turn * (Position() - point);
    // Both reads of the old pose happen before the first write.
    SetPositionAndRotation(position, turn * Rotation());
}

uint64_t Transform::WorldChangeStamp() const {
    RefreshWorld();
    return worldStamp;
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major (m[column][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin stays within -90..90, so a steeper pitch comes back as another triple for the same
    // rotation: (100, 0, 0) reads as (80, 180, 180).
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into the yaw
        // Here cos x is near 0 and the terms used above vanish, leaving only yaw and roll
        // combined: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Up is parallel to forward: any right-hand side will do; pick a stable one.
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Already unit length, since z and x are perpendicular unit vectors.
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Transform::Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // making acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Transform::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-6f) return to;
    // With 90 degrees to go and a limit of 30, the factor is a third.
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
