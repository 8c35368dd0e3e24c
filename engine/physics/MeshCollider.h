// MeshCollider: a triangle mesh for the static world — roads, ramps, loops, walls. It takes its
// triangles from an engine::Mesh (the same asset the renderer draws; content: "mesh":
// "@meshes/road" or a shape), through the mesh's collision twin when it has one
// (Mesh::CollisionMesh(): the shapes' welded solid without paint-only detail), follows the
// object's scale, and shares one collision tree with every other
// collider of that mesh (see MeshTree): a chunk placed many times builds its tree once. Both
// faces are solid; contacts at the seams between triangles are smoothed. A mesh may also
// ride on a kinematic body, never on a dynamic one (use hulls or primitives there).
//
// The mesh must outlive the collider (content meshes live as long as their library). When the
// mesh changes (Mesh::MarkChanged), the collider takes the new triangles at the next physics
// step. See Collider for when it acts.
#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshTree;

class MeshCollider : public Collider {
public:
    DOWNRUSH_TYPE(MeshCollider)
    MeshCollider();
    ~MeshCollider() override;

    const Mesh* GetMesh() const { return mesh; }
    void SetMesh(const Mesh* value);
    // Triangles in use (bad ones left out); 0 until the collider has joined a world.
    size_t TriangleCount() const;
    // The collision tree in use (shared with the mesh's other colliders, built from the mesh's
    // collision twin); null until then.
    const std::shared_ptr<const MeshTree>& Tree() const { return tree; }

    void Reflect(Reflector& r) override;
    // The mesh's collision tree is built when the content loads, not when a course first
    // places a copy.
    void PrepareCopies(const std::string& where) const override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    bool ShapeOutdated() const override;

private:
    const Mesh* mesh = nullptr;
    std::shared_ptr<const MeshTree> tree;
    // What the tree was built from: the collision mesh, and the version of `mesh` then.
    const Mesh* treeSource = nullptr;
    uint64_t meshVersion = 0;
};

}  // namespace engine
