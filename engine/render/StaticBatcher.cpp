/*
 * Gathers the static renderers under a root, groups them by layer and material, and bakes each
 * group of two or more into a single mesh in the root's space. The source renderers are then
 * flagged as batched, and a new child of the root draws the merged mesh in their place.
 */
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct Piece {
    MeshRenderer* renderer;
    const Mesh* mesh;
};

// Normals, when asked for, must match the positions one to one; colours and uvs must do so unless
// empty. Missing colours and uvs are filled with defaults so that the merged arrays stay the same
// length.
void Append(Mesh& merged, const Mesh& mesh, const glm::mat4& toRoot, bool withNormals) {
    const auto base = static_cast<uint32_t>(merged.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched surface
    // direction (2, -1, 0); its length changes, hence the normalize below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    const size_t count = mesh.positions.size();
    for (size_t i = 0; i < count; ++i) {
        merged.positions.push_back(glm::vec3(toRoot * glm::vec4(mesh.positions[i], 1.0f)));
        if (withNormals) merged.normals.push_back(glm::normalize(normalMatrix * mesh.normals[i]));
        merged.colors.push_back(mesh.colors.empty() ? Color32{} : mesh.colors[i]);
        merged.uvs.push_back(mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i]);
    }
    // Shifts indices past the earlier pieces: index 3 of a mesh appended after 100 vertices
    // becomes 103.
    for (uint32_t index : mesh.indices) merged.indices.push_back(base + index);
}

}  // namespace

int MergeStaticMeshes(SceneObject& root) {
    // Group by layer and material, in material creation order, members in hierarchy order.
    std::map<std::tuple<int, uint32_t>, std::pair<Material*, std::vector<Piece>>> groups;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* mesh = renderer->GetMesh();
        // Skipping batched renderers keeps a second call from baking the same piece again.
        if (!renderer->IsStatic() || renderer->Batched() || !renderer->Enabled() || !mesh || mesh->indices.empty())
            continue;
        // A renderer drawing through several materials keeps drawing itself.
        if (renderer->Materials().size() != 1 || !renderer->Materials()[0]) continue;
        Material* material = renderer->Materials()[0];
        auto& group = groups[{renderer->Owner().Layer(), material->RenderId()}];
        group.first = material;
        group.second.push_back(Piece{renderer, mesh});
    }

    int made = 0;
    const glm::mat4 toRootSpace = root.GetTransform().WorldToLocal();
    for (auto& [key, group] : groups) {
        auto& [material, pieces] = group;
        if (pieces.size() < 2) continue;
        // Normals are all or nothing: a mesh without them gets flat ones from the reader.
        const bool normals = std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return !p.mesh->normals.empty(); });
        auto merged = std::make_shared<Mesh>();
        for (const Piece& piece : pieces) {
            // Goes from the piece's space to world and then to the root's, so the root's own pose
            // isn't baked into the vertices.
            Append(*merged, *piece.mesh, toRootSpace * piece.renderer->GetTransform().LocalToWorld(), normals);
            piece.renderer->SetBatched(true);
        }
        merged->MarkChanged();
        SceneObject& batch = root.GetScene().CreateObject("Static batch", &root);
        batch.SetLayer(std::get<0>(key));
        batch.AddComponent<MeshFilter>()->SetMesh(std::shared_ptr<const Mesh>(merged));
        auto* renderer = batch.AddComponent<MeshRenderer>();
        renderer->SetMaterial(material);
        renderer->SetStatic(true);
        ++made;
    }
    return made;
}

}  // namespace engine
