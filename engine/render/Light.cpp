/*
 * Registers the light with its scene's render world; OnDisable does nothing when Find returns
 * null.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() { RenderWorld::Of(GetScene()).Add(*this); }
void Light::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(GetScene())) world->Remove(*this);
}

}  // namespace engine
