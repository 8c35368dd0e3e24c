/*
 * Sorts the leaves of a Bullet triangle tree into columns over x and z, so that a ray short in x
 * and z tests the leaves of a few columns instead of walking the tree. The constructor fills two
 * flat arrays: `first` says where each column's run starts in `leaves`. Raycast finds the columns
 * under the ray, repeats Bullet's box tests on their leaves and hands the remaining triangles to
 * the callback in node order. Leaves hold indices into the tree, so the grid fits only the tree it
 * was built from.
 */
#include "engine/physics/MeshColumns.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine::physics_detail {
namespace {

// Leaves go in every column their box reaches, widened by this much: more than the quantizing
// of a ray's box could add, so no leaf the walk would test is left out of a column.
constexpr float Widen = 0.05f;
constexpr int MostColumns = 256;  // a side

}  // namespace

MeshColumns::MeshColumns(btBvhTriangleMeshShape& shape, float cell) : shape(shape), cell(cell) {
    btOptimizedBvh* bvh = shape.getOptimizedBvh();
    if (!bvh || !bvh->isQuantized()) return;
    const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    if (nodes.size() == 0) return;
    // The walk covers the root's subtree: the whole tree.
    const int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    struct Box {
        int node;
        btVector3 min, max;
    };
    std::vector<Box> boxes;
    btVector3 lo(BT_LARGE_FLOAT, 0, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, 0, -BT_LARGE_FLOAT);
    for (int i = 0; i < count; ++i) {
        const btQuantizedBvhNode& node = nodes[i];
        // Only part 0 goes in, because Raycast reads its corners from part 0 and reports that
        // part.
        if (!node.isLeafNode() || node.getPartId() != 0) continue;
        const Box box{i, bvh->unQuantize(node.m_quantizedAabbMin), bvh->unQuantize(node.m_quantizedAabbMax)};
        lo.setMin(box.min);
        hi.setMax(box.max);
        boxes.push_back(box);
    }
    if (boxes.empty()) return;
    // Large meshes get larger cells instead of ever more columns: a side of 1024 m raises a 2 m
    // cell to 4 m. From here on the member counts, not the argument; Raycast measures rays against
    // it too.
    this->cell = std::max({cell, (hi.x() - lo.x()) / MostColumns, (hi.z() - lo.z()) / MostColumns});
    low = lo - btVector3(Widen, 0, Widen);
    columnsX = static_cast<int>(std::floor((hi.x() + Widen - low.x()) / this->cell)) + 1;
    columnsZ = static_cast<int>(std::floor((hi.z() + Widen - low.z()) / this->cell)) + 1;
    // The first and last column a leaf's box reaches on one axis. With 4 m cells and the grid
    // starting at -0.05, a box from 3.9 to 5 gives 0.975 and 1.275, so columns 0 and 1. The clamp
    // keeps rounding at the border inside the grid.
    const auto span = [&](float from, float to, float origin, int limit) {
        const int a = std::clamp(static_cast<int>(std::floor((from - Widen - origin) / this->cell)), 0, limit - 1);
        const int b = std::clamp(static_cast<int>(std::floor((to + Widen - origin) / this->cell)), 0, limit - 1);
        return std::pair{a, b};
    };
    // Two passes: count each column's leaves, then place them, in node order.
    std::vector<uint32_t> sizes(static_cast<size_t>(columnsX * columnsZ) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        // Boxes were gathered by rising node index, so each column's run is sorted by node; the
        // merge in Raycast relies on that.
        for (const Box& box : boxes) {
            const auto [x0, x1] = span(box.min.x(), box.max.x(), low.x(), columnsX);
            const auto [z0, z1] = span(box.min.z(), box.max.z(), low.z(), columnsZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const size_t column = static_cast<size_t>(z * columnsX + x);
                    if (pass == 0)
                        ++sizes[column];
                    else
                        leaves[first[column] + sizes[column]++] = Leaf{box.node, nodes[box.node].getTriangleIndex()};
                }
        }
        // Running totals turn counts into starts: counts 2, 0, 3 give 0, 2, 2, 5. The extra last
        // entry lets every column end at first[c + 1]. The sizes go back to zero because the
        // second pass uses them as each column's fill position.
        if (pass == 0) {
            first.assign(sizes.size(), 0);
            for (size_t c = 1; c < sizes.size(); ++c) first[c] = first[c - 1] + sizes[c - 1];
            leaves.resize(first.back());
            std::fill(sizes.begin(), sizes.end(), 0);
        }
    }
}

// False means that the grid cannot answer and the callback was not called; true means that the ray
// was handled, even if no triangle was reached.
bool MeshColumns::Raycast(btTriangleCallback& callback, const btVector3& raySource, const btVector3& rayTarget) const {
    if (columnsX == 0) return false;
    const btScalar loX = std::min(raySource.x(), rayTarget.x()), hiX = std::max(raySource.x(), rayTarget.x());
    const btScalar loZ = std::min(raySource.z(), rayTarget.z()), hiZ = std::max(raySource.z(), rayTarget.z());
    // A ray no wider than a cell on either axis touches at most two columns a side, which is what
    // bounds the four lists below. Height does not count, so a long vertical ray qualifies.
    if (!(hiX - loX <= cell && hiZ - loZ <= cell)) return false;  // NaN too
    const auto column = [&](btScalar v, btScalar origin, int limit) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / cell)), 0, limit - 1);
    };
    const int x0 = column(loX, low.x(), columnsX), x1 = column(hiX, low.x(), columnsX);
    const int z0 = column(loZ, low.z(), columnsZ), z1 = column(hiZ, low.z(), columnsZ);

    // btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay's set-up, for a ray (no box).
    const btQuantizedBvh& bvh = *shape.getOptimizedBvh();
    btVector3 rayDirection = (rayTarget - raySource);
    rayDirection.safeNormalize();
    // The ray's length, taken before the direction is replaced by its reciprocals. From y = 10
    // straight down to y = 7 it is 3. An axis without movement gets a huge reciprocal instead of a
    // division by zero.
    const btScalar lambda_max = rayDirection.dot(rayTarget - raySource);
    rayDirection[0] = rayDirection[0] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[0];
    rayDirection[1] = rayDirection[1] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[1];
    rayDirection[2] = rayDirection[2] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[2];
    unsigned int sign[3] = {rayDirection[0] < 0.0, rayDirection[1] < 0.0, rayDirection[2] < 0.0};
    btVector3 rayAabbMin = raySource;
    btVector3 rayAabbMax = raySource;
    rayAabbMin.setMin(rayTarget);
    rayAabbMax.setMax(rayTarget);
    rayAabbMin += btVector3(0, 0, 0);
    rayAabbMax += btVector3(0, 0, 0);
    unsigned short int quantizedQueryAabbMin[3];
    unsigned short int quantizedQueryAabbMax[3];
    // The minimum is rounded down and the maximum up, so quantizing never shrinks the query box.
    bvh.quantizeWithClamp(quantizedQueryAabbMin, rayAabbMin, 0);
    bvh.quantizeWithClamp(quantizedQueryAabbMax, rayAabbMax, 1);
    const QuantizedNodeArray& nodes = const_cast<btQuantizedBvh&>(bvh).getQuantizedNodeArray();

    btStridingMeshInterface& mesh = *shape.getMeshInterface();
    const auto visit = [&](const Leaf& leaf) {
        const btQuantizedBvhNode& node = nodes[leaf.node];
        // The cheap integer test comes first; it also rejects leaves above or below the ray, which
        // the columns cannot tell apart.
        if (!testQuantizedAabbAgainstQuantizedAabb(quantizedQueryAabbMin, quantizedQueryAabbMax, node.m_quantizedAabbMin,
                                                   node.m_quantizedAabbMax))
            return;
        btVector3 bounds[2] = {bvh.unQuantize(node.m_quantizedAabbMin), bvh.unQuantize(node.m_quantizedAabbMax)};
        bounds[0] -= btVector3(0, 0, 0);
        bounds[1] -= btVector3(0, 0, 0);
        btScalar param = 1.0;
        // lambda_max stays the full ray length, so leaves behind an earlier hit still reach the
        // callback.
        if (!btRayAabb2(raySource, rayDirection, sign, bounds, param, 0.0f, lambda_max)) return;
        // btBvhTriangleMeshShape::performRaycast's node callback: the corners from the mesh.
        const unsigned char* vertexbase = nullptr;
        int numverts = 0, stride = 0, indexstride = 0, numfaces = 0;
        PHY_ScalarType type = PHY_INTEGER, indicestype = PHY_INTEGER;
        const unsigned char* indexbase = nullptr;
        mesh.getLockedReadOnlyVertexIndexBase(&vertexbase, numverts, type, stride, &indexbase, indexstride, numfaces,
                                              indicestype, 0);
        // Indices are read as unsigned int and vertices as float without a look at the reported
        // types, so the mesh must store them that way.
        const auto* gfxbase = reinterpret_cast<const unsigned int*>(indexbase + leaf.triangle * indexstride);
        const btVector3& meshScaling = mesh.getScaling();
        btVector3 triangle[3];
        for (int j = 2; j >= 0; j--) {
            const int graphicsindex = static_cast<int>(gfxbase[j]);
            const auto* graphicsbase = reinterpret_cast<const float*>(vertexbase + graphicsindex * stride);
            triangle[j] = btVector3(graphicsbase[0] * meshScaling.getX(), graphicsbase[1] * meshScaling.getY(),
                                    graphicsbase[2] * meshScaling.getZ());
        }
        callback.processTriangle(triangle, 0, leaf.triangle);
        mesh.unLockReadOnlyVertexBase(0);
    };

    if (x0 == x1 && z0 == z1) {
        const size_t c = static_cast<size_t>(z0 * columnsX + x0);
        // A single column holds each leaf once and in order, so it needs no merge.
        for (uint32_t i = first[c]; i < first[c + 1]; ++i) visit(leaves[i]);
        return true;
    }
    // Up to four columns: their leaves once each, in node order.
    const Leaf* at[4];
    const Leaf* end[4];
    int lists = 0;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = static_cast<size_t>(z * columnsX + x);
            at[lists] = leaves.data() + first[c];
            end[lists++] = leaves.data() + first[c + 1];
        }
    for (;;) {
        int next = -1;
        // Takes the lowest node among the lists' heads: runs 3, 7, 9 and 7, 8 are visited as 3, 7,
        // 8, 9.
        for (int l = 0; l < lists; ++l)
            if (at[l] != end[l] && (next < 0 || at[l]->node < at[next]->node)) next = l;
        if (next < 0) break;
        const Leaf leaf = *at[next];
        // A leaf that spans several columns is in each of their lists; stepping past it in all of
        // them keeps the callback from getting the triangle twice.
        for (int l = 0; l < lists; ++l)
            while (at[l] != end[l] && at[l]->node == leaf.node) ++at[l];
        visit(leaf);
    }
    return true;
}

}  // namespace engine::physics_detail
