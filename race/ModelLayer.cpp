/*
 * Walks a model's subtree depth first and sets layers, leaving a whole branch alone once its top
 * object is exempt.
 */
#include "race/ModelLayer.h"

namespace race {

void RecursiveLayerChange(engine::SceneObject& go, int layer, std::string_view except) {
    if (go.Layer() == UILayer || go.Layer() == EffectsLayer || go.Name() == except) return;
    go.SetLayer(layer);
    for (engine::SceneObject* child : go.Children()) RecursiveLayerChange(*child, layer, except);
}

}  // namespace race
