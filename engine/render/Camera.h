// Camera: a perspective view of the scene from its scene object, looking along the object's
// +z with +y up. While enabled on an active object it is drawn every frame, in the render
// step after LateUpdate, so gameplay that moves or aims it (in Update or LateUpdate) is seen
// the same frame. Several cameras draw in order of `depth` (lower first), each into its
// viewport, showing the layers in its `cullingMask`.
//
// The main camera is the first enabled one tagged "MainCamera", else the first enabled one.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

#define ENGINE_CAMERA_CLEARS(X) X(Color, 0) X(DepthOnly, 1) X(Nothing, 2)

namespace engine {

enum class CameraClear : int32_t { ENGINE_CAMERA_CLEARS(DOWNRUSH_ENUM_MEMBER) };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit
};

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, CameraClear, ENGINE_CAMERA_CLEARS)

namespace engine {

class Camera : public Component {
public:
    DOWNRUSH_TYPE(Camera)
    void Reflect(Reflector& r) override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;
    CameraClear clearFlags = CameraClear::Color;
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    // Part of the target drawn into: x, y from the bottom left, width, height, as fractions.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

    static Camera* Main();

    // Width over height of what it draws into (the screen and its viewport).
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // The screen pixel (origin top left) a world point falls on; z is its distance ahead of
    // the camera in metres (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a screen pixel (origin top left).
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    bool ShowsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    uint64_t drawSequence = 0;
};

}  // namespace engine
