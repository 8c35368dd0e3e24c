/*
 * Adds and removes the component in its scene's render world; OnDisable does nothing when Find
 * returns null.
 */
#include "engine/render/DynamicRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void DynamicRenderer::OnEnable() { RenderWorld::Of(GetScene()).Add(*this); }
void DynamicRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(GetScene())) world->Remove(*this);
}

}  // namespace engine
