/*
 * Keeps the material slots of a drawn mesh, enters or leaves the scene's render world as the
 * component is enabled or disabled, and finds its mesh through a cached filter reference.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void MeshRenderer::SetMaterial(Material* material, size_t index) {
    if (materials.size() <= index) materials.resize(index + 1, nullptr);
    materials[index] = material;
}

void MeshRenderer::SetMaterials(std::vector<Material*> list) { materials = std::move(list); }

Material* MeshRenderer::MaterialInstance(size_t index) {
    if (index >= materials.size() || !materials[index]) return nullptr;
    // A slot that already holds one of our copies is returned as it is, so repeated calls clone
    // only once.
    for (const auto& instance : instances)
        if (instance.get() == materials[index]) return instance.get();
    instances.push_back(materials[index]->Clone());
    materials[index] = instances.back().get();
    return materials[index];
}

const Mesh* MeshRenderer::GetMesh() const {
    // Looked up again on later calls while no filter is found.
    if (!filter) filter = Owner().GetComponent<MeshFilter>();
    const MeshFilter* found = filter.Get();
    return found ? found->GetMesh() : nullptr;
}

void MeshRenderer::OnEnable() { RenderWorld::Of(GetScene()).Add(*this); }
void MeshRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(GetScene())) world->Remove(*this);
}

}  // namespace engine
