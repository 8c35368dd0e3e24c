// DynamicRenderer: the base of components whose triangles are made anew every frame, facing
// the camera: particle systems, trails, lines, world labels. While enabled on an active
// object it is part of the scene's render world (OnEnable adds it, OnDisable takes it out;
// a subclass that overrides them calls these). Each frame, in the render step:
//   1. Simulate, once, whether or not any camera sees it (particles move, trails grow);
//   2. for each camera whose layer mask has its object's layer and whose view its bounds
//      touch: BuildGeometry, then one draw call with its material. Sources with the same
//      non-zero MergeKey share one draw call (all labels of one material).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/render/DynamicGeometry.h"

namespace engine {

class Material;
class Texture;

class DynamicRenderer : public Component {
public:
    // deltaTime in scaled seconds (0 while the game is paused), unscaled in real seconds.
    virtual void Simulate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // The world box of what it would draw now; false when there is nothing to draw.
    virtual bool DrawBounds(Bounds& out) const = 0;
    virtual const Material& DrawMaterial() const = 0;
    virtual const Texture* DrawTexture() const { return nullptr; }
    virtual void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const = 0;
    virtual uint64_t MergeKey() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    uint64_t drawSequence = 0;
    size_t listIndex = 0;
};

}  // namespace engine
