// Seam smoothing from the mesh tree's kept faces must leave every contact point exactly as
// Bullet's own btAdjustInternalEdgeContacts leaves it: points on and near the seams of a
// road with flat, convex and concave folds, with normals from every side.
#include <gtest/gtest.h>

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/core/Mesh.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshTree.h"
#include "engine/physics/SeamContacts.h"

namespace engine::physics_detail {
namespace {

// A strip of road along z, across it flat, then folded up (a ramp's foot: concave), then
// down (a crest: convex), then a kerb standing on its side.
void FoldedRoad(Mesh& mesh) {
    const float heights[] = {0.0f, 0.0f, 0.0f, 0.6f, 1.4f, 1.7f, 1.2f};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 3; ++column)
            mesh.positions.emplace_back(-4.0f + 4.0f * static_cast<float>(column), heights[row], 3.0f * static_cast<float>(row));
    for (uint32_t row = 0; row < 6; ++row)
        for (uint32_t column = 0; column < 2; ++column) {
            const uint32_t a = row * 3 + column, c = a + 3;
            mesh.indices.insert(mesh.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.emplace_back(-4.0f, 0.5f, 3.0f);  // the kerb on the first row's left edge
    mesh.indices.insert(mesh.indices.end(), {0, base, 3});
    mesh.MarkChanged();
}

bool SameBits(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

TEST(SeamContacts, SmoothPointsExactlyAsBulletDoes) {
    Mesh mesh;
    FoldedRoad(mesh);
    const MeshTree tree(mesh, "road");
    btBvhTriangleMeshShape* shape = tree.Shape();
    ASSERT_NE(shape, nullptr);
    btCollisionObject road;
    road.setCollisionShape(shape);
    road.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(30, -2, 400)));
    btBoxShape boxShape(btVector3(1, 1, 1));
    btCollisionObject box;
    box.setCollisionShape(&boxShape);
    const btCollisionObjectWrapper boxWrap(nullptr, &boxShape, &box, box.getWorldTransform(), -1, -1);

    // Each triangle's seams found as it is first met, then the whole map Bullet reads: the same.
    for (int t = 0; t < static_cast<int>(tree.TriangleCount()); ++t) tree.Faces(t);
    tree.CompleteSeams();
    ASSERT_NE(shape->getTriangleInfoMap(), nullptr);
    for (int t = 0; t < static_cast<int>(tree.TriangleCount()); ++t) {
        const TriangleFaces& faces = tree.Faces(t);
        const btTriangleInfo* info = shape->getTriangleInfoMap()->find(btHashInt(t));
        ASSERT_EQ(faces.hasSeams, info != nullptr) << t;
        if (!info) continue;
        EXPECT_EQ(faces.seams.m_flags, info->m_flags) << t;
        EXPECT_EQ(faces.seams.m_edgeV0V1Angle, info->m_edgeV0V1Angle) << t;
        EXPECT_EQ(faces.seams.m_edgeV1V2Angle, info->m_edgeV1V2Angle) << t;
        EXPECT_EQ(faces.seams.m_edgeV2V0Angle, info->m_edgeV2V0Angle) << t;
    }

    Random random(7);
    int changed = 0, seen = 0;
    for (int t = 0; t < static_cast<int>(tree.TriangleCount()); ++t) {
        const TriangleFaces& faces = tree.Faces(t);
        const btVector3 a = faces.corner[1], b = faces.corner[2], c = faces.corner[0];
        btTriangleShape triangle(a, b, c);
        const btCollisionObjectWrapper wrap(nullptr, &triangle, &road, road.getWorldTransform(), 0, t);
        for (int i = 0; i < 400; ++i) {
            // On an edge, a corner, near one or inside, pressed from above, across or below.
            const float u = random.Value(), v = random.Value() * (1.0f - u);
            btVector3 local = a + (b - a) * u + (c - a) * v;
            if (i % 3 == 0) local = a + (b - a) * u;
            if (i % 5 == 0) local = b + (c - b) * u + faces.triangleNormal * random.Range(-0.05f, 0.05f);
            btVector3 normal(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
            if (i % 2 == 0) normal = road.getWorldTransform().getBasis() * faces.triangleNormal + normal * 0.3f;
            if (normal.length2() < 1e-6f) continue;
            normal.normalize();
            const btScalar depth = random.Range(-0.05f, 0.02f);
            btManifoldPoint point;
            point.m_localPointB = local;
            point.m_positionWorldOnB = road.getWorldTransform() * local;
            point.m_normalWorldOnB = normal;
            point.m_distance1 = depth;
            point.m_positionWorldOnA = point.m_positionWorldOnB + normal * depth;
            btManifoldPoint bullet = point, ours = point;
            btAdjustInternalEdgeContacts(bullet, &wrap, &boxWrap, 0, t,
                                         BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
            if (faces.hasSeams) SmoothAtSeams(ours, wrap, faces, tree.SeamSettings());
            ASSERT_TRUE(SameBits(bullet.m_normalWorldOnB, ours.m_normalWorldOnB)) << "triangle " << t << ", point " << i;
            ASSERT_TRUE(SameBits(bullet.m_positionWorldOnB, ours.m_positionWorldOnB)) << "triangle " << t << ", point " << i;
            ASSERT_TRUE(SameBits(bullet.m_localPointB, ours.m_localPointB)) << "triangle " << t << ", point " << i;
            changed += !SameBits(point.m_normalWorldOnB, bullet.m_normalWorldOnB);
            ++seen;
        }
    }
    // Plenty of points are turned (near seams), plenty left alone.
    EXPECT_GT(changed, seen / 10);
    EXPECT_LT(changed, seen - seen / 10);
}

}  // namespace
}  // namespace engine::physics_detail
