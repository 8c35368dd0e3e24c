// Mesh: triangle geometry kept on the CPU, the one form every system reads. The renderer
// uploads it (and re-uploads when its version changes), physics builds its triangle tree
// from it, and the mesh toolkit fills it. A mesh loaded from content is a data asset and
// lives as long as its library; one made in code is owned by whoever made it.
//
// Attributes are parallel lists: `positions` sets the vertex count; `normals`, `colors` and
// `uvs` are either empty (the reader supplies flat normals, white, (0, 0)) or as long as it.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeName.h"

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

// What a reader builds from a mesh and keeps beside it (GPU buffers, a collision tree): one
// per reader type, freed with the mesh. `version` says which Mesh::Version it was built from.
struct MeshAttachment {
    virtual ~MeshAttachment() = default;
    uint64_t version = 0;
};

class Mesh : public DataAsset {
public:
    DOWNRUSH_TYPE(Mesh)
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
    // Dynamic meshes change often (trails, lines); the renderer keeps them in stream buffers.
    bool dynamic = false;
    // The mesh physics uses in this one's place: the same solid with its corners welded and
    // paint-only detail left out (the mesh toolkit's shapes set it). Null: this mesh itself.
    std::shared_ptr<const Mesh> collision;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return bounds; }
    const Mesh& CollisionMesh() const { return collision ? *collision : *this; }

    // Call after changing the lists: recomputes the bounds and bumps the version, so every
    // reader (GPU buffers, collision trees) knows to rebuild.
    void MarkChanged();
    uint64_t Version() const { return version; }

    // The reader's attachment of type T, or null. Main thread only, like the rest of a mesh.
    template <class T>
    T* Attachment() const {
        for (const auto& [type, attachment] : attachments)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(attachment.get());
        return nullptr;
    }
    // Replaces the reader's attachment of type T.
    template <class T>
    T& Attach(std::unique_ptr<T> attachment) const {
        T& ref = *attachment;
        for (auto& [type, slot] : attachments)
            if (type == std::type_index(typeid(T))) {
                slot = std::move(attachment);
                return ref;
            }
        attachments.emplace_back(std::type_index(typeid(T)), std::move(attachment));
        return ref;
    }

private:
    Bounds bounds;
    uint64_t version = 1;
    mutable std::vector<std::pair<std::type_index, std::unique_ptr<MeshAttachment>>> attachments;
};

}  // namespace engine
