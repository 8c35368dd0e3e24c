// MeshSeams: Bullet's seam information of a triangle mesh (btGenerateInternalEdgeInfo: for
// each triangle, which edges a neighbour shares and at what angle the two meet), found without
// Bullet's search. Bullet asks its tree, for every triangle, for all triangles whose boxes
// touch it and compares every corner of each; here the neighbours come from the corners
// themselves (a grid of them), are tried in the order Bullet's tree would hand them over and
// only if its box test would, and each pair is worked out with Bullet's own steps. So the map
// is the one Bullet makes, entry for entry and bit for bit (MeshSeamsTest), in a fraction of
// the time: a road piece's tree is ready when its content loads.
#pragma once

class btBvhTriangleMeshShape;
struct btTriangleInfoMap;

namespace engine::physics_detail {

// Fills `map` and hands it to `shape`, as btGenerateInternalEdgeInfo does (nothing when the
// shape has a map already). The shape's mesh must be one part of 32-bit indices and float
// corners at scale 1, its tree quantized (MeshTree's are); otherwise Bullet's own is used.
void GenerateSeams(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map);

}  // namespace engine::physics_detail
