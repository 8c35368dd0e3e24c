/*
 * Registers enabled cameras with the scene's RenderWorld and converts between world space and
 * screen pixels. ViewMatrix and ProjectionMatrix are computed afresh on each call from the
 * transform, the public fields and Screen. WorldToScreenPoint and ScreenPointToRay both build on
 * them, so their viewport and y-flip steps must stay exact inverses.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView, {.tooltip = "vertical, degrees"});
    r.Field("nearClip", nearClip);
    r.Field("farClip", farClip);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("cullingMask", cullingMask, {.tooltip = "bit n set: layer n is drawn"});
    r.Field("depth", depth);
    r.Field("viewport", viewport);
}

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    RenderWorld* world = scene ? RenderWorld::Find(*scene) : nullptr;
    return world ? world->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    const float width = static_cast<float>(Screen::Width()) * viewport.z;
    const float height = static_cast<float>(Screen::Height()) * viewport.w;
    // A zero height gives 1 instead of a division by zero.
    return height > 0.0f ? width / height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Scale never reaches the view: only where the camera is and where it looks.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform.Rotation()));
    // glm::translate multiplies on the right, so a point is first moved by -position and then
    // turned by the inverse rotation.
    return glm::translate(rotation, -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps far beyond near even if the fields are equal or swapped; otherwise the depth range
    // would collapse.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // Avoids dividing by zero in the camera's plane. Behind the camera w stays negative and x and
    // y come out mirrored, so callers should check z first.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    const glm::vec2 size = Screen::Size();
    const float x = (viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z) * size.x;
    const float yUp = (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w) * size.y;
    // Flips y to a top-left origin: with a full viewport 600 pixels high, ndc.y 0.5 is 450 up, so
    // 150 down.
    return {x, size.y - yUp, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 size = Screen::Size();
    const float u = (pixel.x / size.x - viewport.x) / std::max(viewport.z, 1e-6f);
    const float v = ((size.y - pixel.y) / size.y - viewport.y) / std::max(viewport.w, 1e-6f);
    const glm::vec2 ndc(u * 2.0f - 1.0f, v * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Depths -1 and 1 are the near and far planes of the _NO projection, so the ray starts on the
    // near plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::OnEnable() { RenderWorld::Of(GetScene()).Add(*this); }
void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(GetScene())) world->Remove(*this);
}

}  // namespace engine
