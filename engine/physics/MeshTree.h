// MeshTree: the collision form of an engine::Mesh — its triangles, Bullet's bounding-volume
// tree over them and the information about which triangle edges are internal (shared by two
// triangles of a smooth surface), so bodies slide across the seams instead of catching on
// them. Built once per mesh version and kept beside the mesh as a MeshAttachment; every
// MeshCollider of that mesh, whatever its scale, shares it. Colliders hold it by shared
// pointer: a tree outlives a rebuild (or its mesh) for as long as colliders still use it, and
// owns a copy of the triangles for that reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {
namespace physics_detail {
class MeshColumns;
class SeamFinder;
struct TriangleFaces;
}

class MeshTree {
public:
    // Collision margin of triangle meshes, metres: contacts begin this far above the surface,
    // so a body arriving fast meets the road instead of sinking into it before the step that
    // finds it.
    static constexpr float Margin = 0.01f;

    // The tree of `mesh`'s current version, built now if there is none yet. Bad triangles
    // (indices outside the vertices, corners that are not numbers) are left out and reported
    // once per build, naming `user` (the collider asking first).
    static std::shared_ptr<const MeshTree> Of(const Mesh& mesh, const std::string& user);

    MeshTree(const Mesh& mesh, const std::string& user);
    ~MeshTree();
    MeshTree(const MeshTree&) = delete;
    MeshTree& operator=(const MeshTree&) = delete;

    uint64_t Version() const { return version; }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Null when the mesh has no usable triangle.
    btBvhTriangleMeshShape* Shape() const { return shape.get(); }
    // The tree whose Shape() `shape` is, if any (Bullet's contacts and queries hand back shapes).
    static const MeshTree* OfShape(const btCollisionShape* shape);

    // What the contacts know of triangle `index` (physics_detail::TriangleFaces): made the first
    // time a body meets it, then kept with the tree for every collider of the mesh.
    const physics_detail::TriangleFaces& Faces(int index) const;
    // Its triangles by columns, for rays up and down the mesh (null without triangles).
    const physics_detail::MeshColumns* Columns() const { return columns.get(); }
    // The seam map's thresholds (Bullet's defaults). Each triangle's seams are found with its
    // faces (Faces); the whole map, for Bullet's own smoothing of a scaled view of the mesh,
    // only once CompleteSeams has made it.
    const btTriangleInfoMap& SeamSettings() const { return *edges; }
    void CompleteSeams() const;

private:
    uint64_t version = 0;
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;  // entries of the triangles met so far, or all
    mutable std::unique_ptr<physics_detail::SeamFinder> seams;  // null once the map is whole
    std::unique_ptr<physics_detail::MeshColumns> columns;
    mutable std::vector<uint32_t> faceSlots;  // per triangle: 0, or 1 + its place in `faces`
    mutable std::vector<std::unique_ptr<physics_detail::TriangleFaces>> faces;  // each where it was made
};

}  // namespace engine
