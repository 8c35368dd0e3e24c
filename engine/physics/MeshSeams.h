// MeshSeams: Bullet's seam information of a triangle mesh (btGenerateInternalEdgeInfo: for
// each triangle, which edges a neighbour shares and at what angle the two meet), found without
// Bullet's search. Bullet asks its tree, for every triangle, for all triangles whose boxes
// touch it and compares every corner of each; here the neighbours come from the corners
// themselves (a grid of them), are tried in the order Bullet's tree would hand them over and
// only if its box test would, and each pair is worked out with Bullet's own steps. So the map
// is the one Bullet makes, entry for entry and bit for bit (MeshSeamsTest), in a fraction of
// the time: a road piece's tree is ready when its content loads.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btOptimizedBvh;
struct btTriangleInfoMap;

namespace engine::physics_detail {

// What finding a triangle's seams needs of its mesh (its triangles' corners, their order in the
// tree, a grid of corners), made once; then one triangle's entry at a time, when it is wanted.
class SeamFinder {
public:
    // Null when the mesh is not one GenerateSeams below can take.
    static std::unique_ptr<SeamFinder> For(btBvhTriangleMeshShape& shape);
    ~SeamFinder();
    size_t Triangles() const;
    // Triangle `t`'s entry in `map`, as btGenerateInternalEdgeInfo leaves it (none when no
    // neighbour shares an edge): Bullet's search writes to a triangle's own entry only.
    void Find(int t, btTriangleInfoMap& map) const;

private:
    struct Corners;
    explicit SeamFinder(btOptimizedBvh& bvh);
    btOptimizedBvh& bvh;
    std::unique_ptr<Corners> corners;
    mutable std::vector<int> scratch;
};

// Fills `map` and hands it to `shape`, as btGenerateInternalEdgeInfo does (nothing when the
// shape has a map already). The shape's mesh must be one part of 32-bit indices and float
// corners at scale 1, its tree quantized (MeshTree's are); otherwise Bullet's own is used.
void GenerateSeams(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map);

}  // namespace engine::physics_detail
