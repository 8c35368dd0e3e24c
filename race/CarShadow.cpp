#include "race/CarShadow.h"

#include <algorithm>

#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace race {

void CarShadow::Reflect(engine::Reflector& r) {
    r.Field("car", car);
    r.Field("groundLayers", groundLayers, {.tooltip = "bit n set: layer n takes the shadow"});
    r.Field("maxHeight", maxHeight, {.tooltip = "metres"});
    r.Field("size", size);
}

void CarShadow::LateUpdate() {
    engine::SceneObject* owner = car.Get();
    if (!owner) return;
    // Only the eye needs it: a run that draws nothing saves the ray.
    const engine::RenderWorld* world = engine::RenderWorld::Find(GetScene());
    if (world && !world->Drawing()) return;
    auto* renderer = Owner().GetComponent<engine::MeshRenderer>();
    // From the physics pose: the shadow rides on the car, so it is drawn between poses with it.
    const glm::vec3 from = owner->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);
    const engine::PhysicsBody* self[] = {owner->GetComponent<engine::PhysicsBody>()};
    const auto hit = engine::PhysicsWorld::Of(GetScene())
                         .Raycast(from, {0.0f, -1.0f, 0.0f}, maxHeight, groundLayers, engine::QueryTriggers::Ignore, self);
    if (renderer) renderer->SetEnabled(hit.has_value());
    if (!hit) return;
    // Lying on the surface (a hair above it), smaller the higher the car flies.
    const float height = std::max(hit->distance - 0.5f, 0.0f);
    const float shrink = std::clamp(1.0f - height / maxHeight, 0.35f, 1.0f);
    const glm::vec3 forward = owner->GetTransform().Forward();
    engine::Transform& t = GetTransform();
    t.SetPositionAndRotation(hit->point + hit->normal * 0.04f,
                             engine::Transform::LookRotation(forward - hit->normal * glm::dot(forward, hit->normal), hit->normal));
    t.SetLocalScale(size * glm::vec3(shrink, 1.0f, shrink));
}

}  // namespace race
