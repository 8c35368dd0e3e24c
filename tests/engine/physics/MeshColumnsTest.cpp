// A ray looked up in the mesh tree's columns must meet what Bullet's own walk of its tree
// meets: the same triangles' hits, in the same order, with the same bits — through seams and
// corners, down slopes and walls, a little off the vertical, and from above the mesh's bounds.
#include <gtest/gtest.h>

#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Mesh.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshColumns.h"
#include "engine/physics/MeshTree.h"

namespace engine::physics_detail {
namespace {

struct Hit {
    btVector3 normal;
    btScalar fraction;
    int part, triangle;
};

// Records every hit the triangle test reports, and narrows the ray as the closest-hit search does.
struct Recorder : btTriangleRaycastCallback {
    Recorder(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        hits.push_back({normal, fraction, part, triangle});
        return fraction;
    }
    std::vector<Hit> hits;
};

// A bumpy road piece along z with a wall on its left and a step across it, in bands like the
// game's, some 40 m long.
void Piece(Mesh& mesh) {
    const int across = 8, along = 20;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -8.0f + 2.0f * static_cast<float>(i), z = 2.0f * static_cast<float>(j);
            const float y = -0.1f * z + 0.05f * static_cast<float>((i * 7 + j * 3) % 5) + (j > 12 ? 0.4f : 0.0f);
            mesh.positions.emplace_back(x, y, z);
        }
    for (uint32_t j = 0; j < static_cast<uint32_t>(along); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(across); ++i) {
            const uint32_t a = j * (across + 1) + i, c = a + across + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3 corner : {glm::vec3(-8, -2, 0), glm::vec3(-8, 3, 0), glm::vec3(-8, -2, 40), glm::vec3(-8, 3, 40)})
        mesh.positions.push_back(corner);
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    mesh.MarkChanged();
}

TEST(MeshColumns, RaysMeetWhatBulletsWalkMeets) {
    Mesh mesh;
    Piece(mesh);
    const MeshTree tree(mesh, "piece");
    ASSERT_NE(tree.Columns(), nullptr);
    Random random(11);
    int hits = 0, several = 0, handed = 0;
    for (int i = 0; i < 20000; ++i) {
        // On the grid's lines (seams, corners) or anywhere; straight down, a little off it, or
        // sideways past what a column can take.
        btVector3 from(random.Range(-10.0f, 10.0f), random.Range(2.0f, 30.0f), random.Range(-2.0f, 42.0f));
        if (i % 4 == 0) from.setX(-8.0f + 2.0f * static_cast<float>(random.Range(0, 8)));
        if (i % 8 == 0) from.setZ(2.0f * static_cast<float>(random.Range(0, 20)));
        btVector3 to = from + btVector3(0, -random.Range(5.0f, 45.0f), 0);
        if (i % 3 == 1) to += btVector3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        if (i % 10 == 7) to += btVector3(random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f));
        Recorder bullet(from, to), ours(from, to);
        tree.Shape()->performRaycast(&bullet, from, to);
        if (!tree.Columns()->Raycast(ours, from, to)) continue;
        ++handed;
        ASSERT_EQ(bullet.hits.size(), ours.hits.size()) << "ray " << i;
        for (size_t h = 0; h < bullet.hits.size(); ++h) {
            EXPECT_EQ(bullet.hits[h].triangle, ours.hits[h].triangle) << "ray " << i;
            EXPECT_EQ(bullet.hits[h].fraction, ours.hits[h].fraction) << "ray " << i;
            EXPECT_EQ(bullet.hits[h].normal, ours.hits[h].normal) << "ray " << i;
        }
        hits += !bullet.hits.empty();
        several += bullet.hits.size() > 1;
        EXPECT_EQ(bullet.m_hitFraction, ours.m_hitFraction) << "ray " << i;
    }
    EXPECT_GT(handed, 15000);  // the long sideways rays are left to Bullet
    EXPECT_GT(hits, 8000);
    EXPECT_GT(several, 100);  // through seams, or the road then what lies below
}

}  // namespace
}  // namespace engine::physics_detail
