// MeshRenderer: draws the mesh of the MeshFilter on its scene object, once per material of its
// list (each material draws the whole mesh), with no shadows. It takes part in drawing while
// it is enabled on an active object: OnEnable adds it to the scene's render world, OnDisable
// takes it out; the render world culls it against each camera every frame (its bounds come
// from the mesh's, in the pose the world draws it at) and by the camera's layer mask.
//
// Materials are shared content assets; MaterialInstance(i) gives this renderer a copy of its
// own to change without touching the others. A renderer marked "static" never moves, and
// StaticBatcher may merge it with its neighbours of the same material.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

class MeshRenderer : public Component {
public:
    DOWNRUSH_TYPE(MeshRenderer)
    void Reflect(Reflector& r) override {
        r.Field("materials", materials);
        r.Field("static", isStatic, {.tooltip = "never moves: may be merged with its neighbours"});
    }

    // The list as drawn; an empty slot draws with the default material (white, lit).
    const std::vector<Material*>& Materials() const { return materials; }
    Material* SharedMaterial(size_t index = 0) const { return index < materials.size() ? materials[index] : nullptr; }
    void SetMaterial(Material* material, size_t index = 0);
    void SetMaterials(std::vector<Material*> list);
    // This renderer's own copy of material `index`, made on first call (null without one).
    Material* MaterialInstance(size_t index = 0);

    const Mesh* GetMesh() const;
    bool IsStatic() const { return isStatic; }
    void SetStatic(bool value) { isStatic = value; }
    // Drawn by a merged batch instead (StaticBatcher).
    bool Batched() const { return batched; }
    void SetBatched(bool value) { batched = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    std::vector<Material*> materials;
    std::vector<std::unique_ptr<Material>> instances;  // copies made by MaterialInstance
    bool isStatic = false;
    bool batched = false;
    mutable Ref<MeshFilter> filter;

    // The render world's per-frame notes.
    uint64_t drawSequence = 0;
    size_t listIndex = 0;
};

}  // namespace engine
