/*
 * Finds, for each triangle of a mesh, the edges it shares with neighbours and the signed angle at
 * each, and writes them into a btTriangleInfoMap. SeamFinder::For reads the mesh once: it copies
 * the corners, notes where each triangle's leaf stands in the tree, and hashes the corners by grid
 * cell. Find then gathers candidates from the cells round one triangle's corners, puts them in
 * leaf order, drops those the tree's box test would refuse and gives the rest to Connect. That
 * order is part of the result, because a later neighbour on the same edge overwrites an earlier
 * one's angle.
 */
#include "engine/physics/MeshSeams.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btQuaternion.h>

namespace engine::physics_detail {
namespace {

// Corners are found by cells of this grid; a corner's neighbours within Bullet's equal-vertex
// distance (0.0001 m; a little more for rounding) lie in the cells that distance reaches.
constexpr float CornerCell = 0.001f;
// The search box round a corner is 0.000202 wide, less than a cell, so rounding aside it touches
// one or two cells per axis and eight at most.
constexpr float Reach = 0.000101f;

// The angle of normalB in the plane of the two axes, counted from normalA towards edgeA: a normalB
// equal to edgeA gives atan2(1, 0), a quarter turn.
btScalar GetAngle(const btVector3& edgeA, const btVector3& normalA, const btVector3& normalB) {
    return btAtan2(normalB.dot(edgeA), normalB.dot(normalA));
}

// btConnectivityProcessor::processTriangle, step for step: what triangle `b` tells triangle
// `a` (index `indexA`) about the edge they share.
void Connect(const btVector3* a, int indexA, const btVector3* triangle, btTriangleInfoMap& map) {
    int numshared = 0;
    int sharedVertsA[3] = {-1, -1, -1};
    int sharedVertsB[3] = {-1, -1, -1};
    const btScalar crossBSqr = ((triangle[1] - triangle[0]).cross(triangle[2] - triangle[0])).length2();
    // The cross product's squared length is the square of twice the area. A sliver has no
    // dependable normal, so neither triangle may be one.
    if (crossBSqr < map.m_equalVertexThreshold) return;
    const btScalar crossASqr = ((a[1] - a[0]).cross(a[2] - a[0])).length2();
    if (crossASqr < map.m_equalVertexThreshold) return;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            // Both sides are squared distances, so no root is needed.
            if ((a[i] - triangle[j]).length2() < map.m_equalVertexThreshold) {
                sharedVertsA[numshared] = i;
                sharedVertsB[numshared] = j;
                numshared++;
                // Three matches mean B lies on A's own corners, with no single edge to name.
                // Leaving here also keeps the writes inside the three-place arrays.
                if (numshared >= 3) return;
            }
        }
        if (numshared >= 3) return;
    }
    // Returning before the map is touched is what leaves a triangle without neighbours with no
    // entry at all.
    if (numshared != 2) return;

    // Matches come with A's corners ascending: (0,1), (0,2) or (1,2). Only (0,2) runs against A's
    // winding, so it becomes (2,0), and B's pair is swapped with it to keep the matching corners
    // together.
    if (sharedVertsA[0] == 0 && sharedVertsA[1] == 2) {
        sharedVertsA[0] = 2;
        sharedVertsA[1] = 0;
        std::swap(sharedVertsB[0], sharedVertsB[1]);
    }
    // btGetHash of part 0 is the triangle's index.
    btTriangleInfo* info = map.find(btHashInt(indexA));
    // The map stores a copy of `tmp`, so the entry is looked up again to get the address of the
    // stored one. Edges that no neighbour shares keep the defaults of btTriangleInfo.
    if (!info) {
        btTriangleInfo tmp;
        map.insert(btHashInt(indexA), tmp);
        info = map.find(btHashInt(indexA));
    }
    const int sumvertsA = sharedVertsA[0] + sharedVertsA[1];
    // Corner numbers add up to 3, so the corner off the edge is what is left: for edge V2V0 it is
    // 3 - 2 = 1.
    const int otherIndexA = 3 - sumvertsA;
    btVector3 edge(a[sharedVertsA[1]] - a[sharedVertsA[0]]);
    const int otherIndexB = 3 - (sharedVertsB[0] + sharedVertsB[1]);
    // btTriangleShape::calcNormal of A, and of B turned to run along the edge the other way.
    const auto calcNormal = [](const btVector3& v0, const btVector3& v1, const btVector3& v2) {
        btVector3 normal = (v1 - v0).cross(v2 - v0);
        normal.normalize();
        return normal;
    };
    const btVector3 normalA = calcNormal(a[0], a[1], a[2]);
    // B's shared corners go in reversed, so on a flat pair both normals point the same way,
    // whichever way B itself is wound.
    const btVector3 normalB = calcNormal(triangle[sharedVertsB[1]], triangle[sharedVertsB[0]], triangle[otherIndexB]);
    edge.normalize();
    // In A's plane and square to the edge; the sign check below makes it point from the edge into
    // A. B's counterpart is made the same way, so the angle between the two is the angle between
    // the faces.
    btVector3 edgeCrossA = edge.cross(normalA).normalize();
    {
        const btVector3 tmp = a[otherIndexA] - a[sharedVertsA[0]];
        if (edgeCrossA.dot(tmp) < 0) edgeCrossA *= -1;
    }
    btVector3 edgeCrossB = edge.cross(normalB).normalize();
    {
        const btVector3 tmp = triangle[otherIndexB] - triangle[sharedVertsB[0]];
        if (edgeCrossB.dot(tmp) < 0) edgeCrossB *= -1;
    }
    btVector3 calculatedEdge = edgeCrossA.cross(edgeCrossB);
    const btScalar len2 = calculatedEdge.length2();
    btScalar correctedAngle(0);
    bool isConvex = false;
    // The cross product vanishes when the two inward directions are parallel, as they are on a
    // flat pair. There is then no axis to normalize, and the angle stays 0 and not convex.
    if (!(len2 < map.m_planarEpsilon)) {
        calculatedEdge.normalize();
        btVector3 calculatedNormalA = calculatedEdge.cross(edgeCrossA);
        calculatedNormalA.normalize();
        // The angle between the faces, from 0 to pi; `ang4` is how far they bend away from flat.
        // At a box's edge angle2 is pi/2 and so is ang4; a ridge of 170 degrees bends by 10.
        const btScalar angle2 = GetAngle(calculatedNormalA, edgeCrossA, edgeCrossB);
        const btScalar ang4 = SIMD_PI - angle2;
        // Negative when B falls away behind A's face, which is a ridge; otherwise the pair forms a
        // valley. The stored angle is the negated one, so ridges end up negative and valleys
        // positive.
        const btScalar dotA = normalA.dot(edgeCrossB);
        isConvex = (dotA < 0.);
        correctedAngle = isConvex ? ang4 : -ang4;
    }
    // The edge the two share: V0V1 (sum 1), V2V0 (sum 2) or V1V2 (sum 3).
    btVector3 along;
    btScalar* angle = nullptr;
    int convexFlag = 0, swapFlag = 0;
    // In each case `along` runs against A's winding, so the sign of the rotation below means the
    // same for all three edges.
    switch (sumvertsA) {
        case 1:
            along = a[0] - a[1];
            angle = &info->m_edgeV0V1Angle;
            convexFlag = TRI_INFO_V0V1_CONVEX;
            swapFlag = TRI_INFO_V0V1_SWAP_NORMALB;
            break;
        case 2:
            along = a[2] - a[0];
            angle = &info->m_edgeV2V0Angle;
            convexFlag = TRI_INFO_V2V0_CONVEX;
            swapFlag = TRI_INFO_V2V0_SWAP_NORMALB;
            break;
        case 3:
            along = a[1] - a[2];
            angle = &info->m_edgeV1V2Angle;
            convexFlag = TRI_INFO_V1V2_CONVEX;
            swapFlag = TRI_INFO_V1V2_SWAP_NORMALB;
            break;
        default:
            return;
    }
    const btQuaternion orn(along, -correctedAngle);
    const btVector3 computedNormalB = quatRotate(orn, normalA);
    // A's normal turned by the stored angle should land on B's. If it points the other way, the
    // flag tells readers of the map to turn the normal they compute.
    if (computedNormalB.dot(normalB) < 0) info->m_flags |= swapFlag;
    *angle = -correctedAngle;
    // Flags are only ever added, while the angle is overwritten: with two neighbours on one edge,
    // the last one's angle stands beside the flags of both.
    if (isConvex) info->m_flags |= convexFlag;
}

}  // namespace

// Outside the anonymous namespace: SeamFinder::Corners holds the cells (a type of this file
// alone held by one in a header trips gcc's subobject-linkage check in a unity build).
struct CellKey {
    // 64 bits, because a coordinate beyond about 2.1 million metres would overflow a 32-bit cell
    // number.
    int64_t x, y, z;
    auto operator<=>(const CellKey&) const = default;
};
// `cell` must stay the first member: the default comparison then sorts by cell before triangle,
// which makes each cell one run and puts repeats side by side.
struct CornerInCell {
    CellKey cell;
    int triangle;
    auto operator<=>(const CornerInCell&) const = default;
};

// The sorted corners' runs by cell, in an open hash table (a power of two long).
class Cells {
public:
    // Expects `sorted` in cell order. The table has at least twice as many slots as corners, so a
    // probe always reaches an empty slot and stops: 30 corners get 64 slots and a mask of 63.
    explicit Cells(std::vector<CornerInCell> sorted) : corners(std::move(sorted)) {
        size_t size = 16;
        while (size < 2 * corners.size()) size *= 2;
        mask = size - 1;
        slots.assign(size, -1);
        for (size_t i = 0; i < corners.size(); ++i) {
            // Only the first corner of a run gets a slot; readers walk on from there until the
            // cell changes.
            if (i > 0 && corners[i].cell == corners[i - 1].cell) continue;
            size_t slot = Hash(corners[i].cell) & mask;
            while (slots[slot] >= 0) slot = (slot + 1) & mask;
            slots[slot] = static_cast<int>(i);
        }
    }
    // The first corner of the cell's run, or the end.
    const CornerInCell* Find(const CellKey& key) const {
        // Nothing is ever removed, so an empty slot on the way proves that the cell is absent.
        for (size_t slot = Hash(key) & mask; slots[slot] >= 0; slot = (slot + 1) & mask)
            if (corners[static_cast<size_t>(slots[slot])].cell == key) return &corners[static_cast<size_t>(slots[slot])];
        return End();
    }
    const CornerInCell* End() const { return corners.data() + corners.size(); }

private:
    static size_t Hash(const CellKey& k) {
        const uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full ^
                           static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull;
        // The mask keeps only low bits, so the high ones are folded down into them first.
        return static_cast<size_t>(h ^ (h >> 29));
    }
    std::vector<CornerInCell> corners;
    std::vector<int> slots;
    size_t mask = 0;
};

namespace {

int64_t CellOf(btScalar v) { return static_cast<int64_t>(std::floor(v / CornerCell)); }
CellKey CellOf(const btVector3& v) { return {CellOf(v.x()), CellOf(v.y()), CellOf(v.z())}; }

}  // namespace

struct SeamFinder::Corners {
    std::vector<std::array<btVector3, 3>> triangles;  // as Bullet reads them
    std::vector<int> leafOf;  // where the tree's walk meets each triangle: the order neighbours come in
    std::unique_ptr<Cells> byCell;
};

// The corners are copied, but the finder keeps a reference to the shape's tree, so the shape must
// outlive it.
std::unique_ptr<SeamFinder> SeamFinder::For(btBvhTriangleMeshShape& shape) {
    btStridingMeshInterface& mesh = *shape.getMeshInterface();
    btOptimizedBvh* bvh = shape.getOptimizedBvh();
    const unsigned char* vertexbase = nullptr;
    int numverts = 0, stride = 0, indexstride = 0, numfaces = 0;
    PHY_ScalarType type = PHY_INTEGER, indicestype = PHY_INTEGER;
    const unsigned char* indexbase = nullptr;
    const btVector3& scaling = mesh.getScaling();
    // With one part, a triangle's index alone is its key in the map, and a quantized tree supplies
    // the leaf boxes that Find tests.
    if (mesh.getNumSubParts() != 1 || !bvh || !bvh->isQuantized() || scaling != btVector3(1, 1, 1)) return nullptr;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexbase, numverts, type, stride, &indexbase, indexstride, numfaces,
                                          indicestype, 0);
    // The vertex data is locked by now, so this way out has to unlock it too.
    if (type != PHY_FLOAT || indicestype != PHY_INTEGER) {
        mesh.unLockReadOnlyVertexBase(0);
        return nullptr;
    }
    std::unique_ptr<SeamFinder> finder(new SeamFinder(*bvh));
    finder->corners = std::make_unique<Corners>();
    Corners& c = *finder->corners;
    c.triangles.resize(static_cast<size_t>(numfaces));
    for (int t = 0; t < numfaces; ++t) {
        const auto* gfxbase = reinterpret_cast<const unsigned int*>(indexbase + t * indexstride);
        for (int j = 2; j >= 0; j--) {
            const auto* graphicsbase = reinterpret_cast<const float*>(vertexbase + gfxbase[j] * stride);
            c.triangles[t][j] = btVector3(graphicsbase[0] * scaling.getX(), graphicsbase[1] * scaling.getY(),
                                          graphicsbase[2] * scaling.getZ());
        }
    }
    mesh.unLockReadOnlyVertexBase(0);

    const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    // An inner root's escape index is the number of nodes in the whole tree. A leaf keeps its
    // triangle in that same field, so a tree of one leaf is counted separately.
    const int count = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    // Triangles the walk never meets stay at -1, and Find passes them over.
    c.leafOf.assign(static_cast<size_t>(numfaces), -1);
    for (int i = 0; i < count; ++i)
        if (nodes[i].isLeafNode() && nodes[i].getPartId() == 0) c.leafOf[static_cast<size_t>(nodes[i].getTriangleIndex())] = i;

    // Every corner's cell, sorted: a cell's triangles are one run.
    std::vector<CornerInCell> cells;
    cells.reserve(static_cast<size_t>(numfaces) * 3);
    for (int t = 0; t < numfaces; ++t)
        for (const btVector3& corner : c.triangles[t]) cells.push_back({CellOf(corner), t});
    std::sort(cells.begin(), cells.end());
    // A triangle with two corners in one cell is listed there once.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    c.byCell = std::make_unique<Cells>(std::move(cells));
    return finder;
}

SeamFinder::SeamFinder(btOptimizedBvh& bvh) : bvh(bvh) {}
SeamFinder::~SeamFinder() = default;

size_t SeamFinder::Triangles() const { return corners->triangles.size(); }

void SeamFinder::Find(int t, btTriangleInfoMap& map) const {
    const Corners& c = *corners;
    const std::array<btVector3, 3>& a = c.triangles[static_cast<size_t>(t)];
    // Every triangle with a corner near one of this one's (the others share no edge with it).
    std::vector<int>& near = scratch;
    // Clearing keeps the buffer's memory from call to call. It is shared by all calls on this
    // finder, so two threads must not run Find on it at once.
    near.clear();
    for (const btVector3& corner : a) {
        const CellKey lo = CellOf(corner - btVector3(Reach, Reach, Reach));
        const CellKey hi = CellOf(corner + btVector3(Reach, Reach, Reach));
        for (int64_t z = lo.z; z <= hi.z; ++z)
            for (int64_t y = lo.y; y <= hi.y; ++y)
                for (int64_t x = lo.x; x <= hi.x; ++x) {
                    const CellKey key{x, y, z};
                    for (const CornerInCell* at = c.byCell->Find(key); at != c.byCell->End() && at->cell == key; ++at)
                        if (at->triangle != t && c.leafOf[static_cast<size_t>(at->triangle)] >= 0)
                            near.push_back(at->triangle);
                }
    }
    if (near.size() < 2) return;
    // A triangle that shares an edge has two corners near this one's: it is met at least
    // twice. One met once shares a corner at most, and tells Bullet's search nothing.
    std::sort(near.begin(), near.end(), [&](int x, int y) { return c.leafOf[x] < c.leafOf[y]; });
    // Each triangle has its own leaf, so equal entries now stand together. Leaf order 7, 7, 9, 4,
    // 4, 4 is cut to 7, 4; writing in place works because `kept` never passes `i`.
    size_t kept = 0;
    for (size_t i = 0; i < near.size();) {
        size_t j = i;
        while (j < near.size() && near[j] == near[i]) ++j;
        if (j - i >= 2) near[kept++] = near[i];
        i = j;
    }
    near.resize(kept);
    // The box Bullet asks its tree for: this triangle's.
    btVector3 aabbMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 aabbMax(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (const btVector3& corner : a) {
        aabbMin.setMin(corner);
        aabbMax.setMax(corner);
    }
    unsigned short int quantizedMin[3], quantizedMax[3];
    // The last argument picks the rounding: down for the low corner, up for the high one, so the
    // quantized box never shrinks below the real one.
    bvh.quantizeWithClamp(quantizedMin, aabbMin, 0);
    bvh.quantizeWithClamp(quantizedMax, aabbMax, 1);
    const QuantizedNodeArray& nodes = bvh.getQuantizedNodeArray();
    for (int other : near) {
        const btQuantizedBvhNode& leaf = nodes[c.leafOf[static_cast<size_t>(other)]];
        if (!testQuantizedAabbAgainstQuantizedAabb(quantizedMin, quantizedMax, leaf.m_quantizedAabbMin,
                                                   leaf.m_quantizedAabbMax))
            continue;
        // Writes to t's entry only; the neighbour learns of this edge when Find runs for it.
        Connect(a.data(), t, c.triangles[static_cast<size_t>(other)].data(), map);
    }
}

void GenerateSeams(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map) {
    if (shape.getTriangleInfoMap()) return;
    const std::unique_ptr<SeamFinder> finder = SeamFinder::For(shape);
    if (!finder) {
        // Bullet's function also hands the map to the shape, so both ways end alike.
        btGenerateInternalEdgeInfo(&shape, &map);
        return;
    }
    // The shape keeps only the pointer, so the map has to live as long as the shape uses it.
    shape.setTriangleInfoMap(&map);
    for (int t = 0; t < static_cast<int>(finder->Triangles()); ++t) finder->Find(t, map);
}

}  // namespace engine::physics_detail
