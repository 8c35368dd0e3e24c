// Transform: a scene object's local position, rotation and scale, and its world pose.
//
// Conventions, the same everywhere in the game: left-handed, y up, +x right, +z ahead.
// Euler angles are in degrees and apply Z first, then X, then Y (q = Y * X * Z); read back
// they lie in [0, 360). Positive Y turns +z towards +x; positive X pitches +z down.
// Positions are in metres.
//
// What each call costs. The world pose (matrix, rotation, scale, change stamp) is cached
// and kept valid with a dirty flag, so any number of readers (gameplay, physics, the
// renderer) pay nothing for it between changes:
//  - a world read (Position, Rotation, LossyScale, LocalToWorld, Forward, TransformPoint...)
//    is a copy out of the cache when nothing moved; the first read after a change recomputes
//    the path from the nearest valid ancestor down, one matrix product per level;
//  - WorldToLocal and the inverse transforms also cache the inverse matrix, computed once
//    per change on first use;
//  - a write of the local or world pose marks this transform and its descendants stale:
//    one walk over the subtree, which stops at the parts already stale (so a second write
//    before the next read costs nothing more);
//  - local reads and writes are plain field accesses (plus that mark).
// The cache is not thread-safe: like the whole scene, transforms are main-thread only.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees) { SetLocalRotation(localRotation * Euler(localEulerDegrees)); }
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    // Grows whenever this transform or one of its ancestors moves (or the object changes
    // parent); lets systems (physics, rendering) notice changes made by gameplay without
    // callbacks. Cached like the world pose.
    uint64_t WorldChangeStamp() const;

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);
    // Rotation whose +z looks along `forward` with +y as close to `up` as possible.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    // Turns `from` towards `to` by at most `maxDegrees`.
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
    static float Angle(const glm::quat& a, const glm::quat& b);  // degrees

private:
    friend class SceneObject;  // reparenting moves the world pose

    void Touch();
    // Marks the world pose of this transform and of its descendants stale. Invariant: a
    // stale transform has only stale descendants, so the walk stops at the first one.
    void MarkWorldStale();
    void RefreshWorld() const;

    SceneObject& owner;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    uint64_t changeStamp = 0;

    // The cached world pose, valid while !worldStale (and the inverse while !inverseStale).
    mutable glm::mat4 world{1.0f};
    mutable glm::mat4 inverseWorld{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    mutable uint64_t worldStamp = 0;
    mutable bool worldStale = true;
    mutable bool inverseStale = true;
};

}  // namespace engine
