// The seam map found from the corners must be the one Bullet's own search makes: the same
// triangles listed, each edge's angle and flags bit for bit — on the game's kinds of surface
// (a folded road, a closed solid, a grid with a fan of triangles on one corner, corners that
// nearly meet) and on a random soup.
#include <gtest/gtest.h>

#include <memory>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/Random.h"
#include "engine/physics/MeshSeams.h"

namespace engine::physics_detail {
namespace {

struct Soup {
    std::vector<btVector3> corners;  // padded: Bullet reads three floats a corner
    std::vector<int> indices;
    void Add(const btVector3& a, const btVector3& b, const btVector3& c) {
        for (const btVector3& v : {a, b, c}) {
            indices.push_back(static_cast<int>(corners.size()));
            corners.push_back(v);
        }
    }
};

void ExpectSameMaps(Soup& soup, const char* what) {
    SCOPED_TRACE(what);
    const int triangles = static_cast<int>(soup.indices.size() / 3);
    btTriangleIndexVertexArray array(triangles, soup.indices.data(), 3 * sizeof(int), static_cast<int>(soup.corners.size()),
                                     &soup.corners[0][0], sizeof(btVector3));
    btBvhTriangleMeshShape bulletShape(&array, true), ourShape(&array, true);
    btTriangleInfoMap bullet, ours;
    btGenerateInternalEdgeInfo(&bulletShape, &bullet);
    GenerateSeams(ourShape, ours);
    EXPECT_EQ(ourShape.getTriangleInfoMap(), &ours);
    ASSERT_EQ(bullet.size(), ours.size());
    int seams = 0;
    for (int t = 0; t < triangles; ++t) {
        const btTriangleInfo* b = bullet.find(btHashInt(t));
        const btTriangleInfo* o = ours.find(btHashInt(t));
        ASSERT_EQ(b != nullptr, o != nullptr) << "triangle " << t;
        if (!b) continue;
        ++seams;
        EXPECT_EQ(b->m_flags, o->m_flags) << "triangle " << t;
        EXPECT_EQ(b->m_edgeV0V1Angle, o->m_edgeV0V1Angle) << "triangle " << t;
        EXPECT_EQ(b->m_edgeV1V2Angle, o->m_edgeV1V2Angle) << "triangle " << t;
        EXPECT_EQ(b->m_edgeV2V0Angle, o->m_edgeV2V0Angle) << "triangle " << t;
    }
    EXPECT_GT(seams, 0);
}

TEST(MeshSeams, AreTheMapBulletMakes) {
    Random random(5);
    {
        // A road folded up, then down, banked, at a course's distances from the origin.
        Soup road;
        auto at = [](int i, int j) {
            const float z = 2.0f * static_cast<float>(j), x = -8.0f + 2.0f * static_cast<float>(i);
            return btVector3(300.0f + x, -40.0f + 0.3f * std::sin(0.4f * z) + 0.02f * x * (j % 3), 800.0f + z);
        };
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 8; ++i) {
                road.Add(at(i, j), at(i, j + 1), at(i + 1, j));
                road.Add(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
            }
        ExpectSameMaps(road, "road");
    }
    {
        // A closed box, both windings on its faces' seams, and a fan of three triangles on one
        // edge (three neighbours for one edge: the last one met counts).
        Soup solid;
        const btVector3 c[8] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {0, 1, 3}};
        const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
        for (const auto& f : faces) {
            solid.Add(c[f[0]], c[f[1]], c[f[2]]);
            solid.Add(c[f[0]], c[f[2]], c[f[3]]);
        }
        solid.Add(c[0], c[1], btVector3(1, -1, -0.5f));
        solid.Add(c[1], c[0], btVector3(1, 0.5f, -1.5f));
        ExpectSameMaps(solid, "solid");
    }
    {
        // Corners that nearly meet (within Bullet's 0.1 mm, and just outside it), and slivers.
        Soup near;
        for (int i = 0; i < 200; ++i) {
            const btVector3 a(random.Range(-5.0f, 5.0f), random.Range(-1.0f, 1.0f), random.Range(-5.0f, 5.0f));
            const btVector3 b = a + btVector3(random.Range(0.5f, 2.0f), random.Range(-0.3f, 0.3f), random.Range(-1.0f, 1.0f));
            const btVector3 c = a + btVector3(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f), random.Range(0.5f, 2.0f));
            near.Add(a, b, c);
            const float nudge = i % 2 ? 0.00004f : 0.00012f;
            near.Add(b + btVector3(nudge, 0, 0), a, c + btVector3(0, random.Range(-0.5f, 0.5f), 1.0f));
            if (i % 17 == 0) near.Add(a, b, a + (b - a) * 0.5f + btVector3(0, 1e-6f, 0));
        }
        ExpectSameMaps(near, "near");
    }
}

}  // namespace
}  // namespace engine::physics_detail
