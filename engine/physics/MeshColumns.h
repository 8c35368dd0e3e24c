// MeshColumns: a mesh tree's triangles sorted into a grid of columns over the mesh's own x–z
// plane, for rays that run (nearly) up or down the mesh: the ground rays of the opponents, the
// autopilot and the cars. Bullet walks its tree of boxes for every ray, hundreds of boxes
// deep into a road piece; here a ray looks up its column and tries the few triangles in it —
// each with the test Bullet's walk gives its leaf, in the walk's order, then Bullet's own
// triangle test — so a ray meets the same triangles in the same order and gets the same hit.
// Made with the tree (MeshTree); other rays go to Bullet.
#pragma once

#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

class btBvhTriangleMeshShape;
class btTriangleCallback;

namespace engine::physics_detail {

class MeshColumns {
public:
    // Columns of `cell` metres over the triangles of `shape` (scale 1, quantized tree).
    MeshColumns(btBvhTriangleMeshShape& shape, float cell);

    // Bullet's btBvhTriangleMeshShape::performRaycast from `from` to `to` (the mesh's frame)
    // into `callback`, when the ray stays within two columns across; false (nothing done)
    // for a longer reach sideways: then Bullet's walk is the quicker.
    bool Raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const;

private:
    struct Leaf {
        int node;      // in the tree's node array: the walk meets leaves in this order
        int triangle;
    };

    btBvhTriangleMeshShape& shape;
    float cell;
    btVector3 low;  // the grid's corner (x, z)
    int columnsX = 0, columnsZ = 0;
    std::vector<uint32_t> first;  // per column (x fastest), into `leaves`; one more at the end
    std::vector<Leaf> leaves;     // each column's, in node order
};

}  // namespace engine::physics_detail
