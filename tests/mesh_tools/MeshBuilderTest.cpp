/*
 * Builds meshes through the static MeshBuilder and checks the points it holds, the meshes and
 * parts it returns, and its seeded vector jitter. Points pile up in state shared by every call, so
 * a test adds shapes first and then builds. Building leaves the points in place, which lets a test
 * build twice or compare a part with the source points. Solids are judged by shape, through edge
 * balance, signed volume and winding, as well as by stored normals.
 */
#include "mesh_tools/MeshBuilder.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace mesh_tools {
namespace {

using glm::vec2;
using glm::vec3;

class MeshBuilderTest : public ::testing::Test {
protected:
    // The points are static and outlive a fixture object, so without this a test would also build
    // what the previous one added.
    void SetUp() override { MeshBuilder::StartNewMesh(); }
};

// Each face's six points carry its outward normal, and the mesh is a closed outward solid.
void ExpectBox(const engine::Mesh& mesh, const vec3& min, const vec3& max) {
    // Six faces of two triangles with unshared corners make 36 points. This must stop the test on
    // failure, because the loop below indexes normals and positions up to 35.
    ASSERT_EQ(mesh.VertexCount(), 36u);
    EXPECT_EQ(mesh.GetBounds().min, min);
    EXPECT_EQ(mesh.GetBounds().max, max);
    // The volume below describes a solid only if the surface is closed, and its positive sign then
    // shows that the triangles face outwards.
    EXPECT_EQ(mesh_test::OpenEdges(mesh), 0u);
    const vec3 size = max - min;
    EXPECT_NEAR(mesh_test::SignedVolume(mesh), size.x * size.y * size.z, 1e-4);
    const vec3 center = (min + max) / 2.0f;
    for (size_t face = 0; face < 6; ++face) {
        const vec3 n = mesh.normals[face * 6];
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(mesh.normals[face * 6 + k], n);
            // Every corner of the face lies on the box's side that n names.
            const vec3 p = mesh.positions[face * 6 + k] - center;
            // For a 2 x 4 x 6 box and n = (0, 1, 0) both sides are 2. The abs keeps the expected
            // distance positive for negative axes, so an inward normal gives -2 and fails.
            EXPECT_NEAR(glm::dot(p, n), std::abs(glm::dot(size / 2.0f, n)), 1e-5f);
        }
        // This takes the first triangle of each face. A flipped second one would run their shared
        // diagonal the same way twice and show up as open edges.
        EXPECT_GT(glm::dot(mesh_test::WindingNormal(mesh, face * 2), n), 0.0f);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
    }
}

TEST_F(MeshBuilderTest, ACubeSpansItsSizesWithOutwardFaces) {
    MeshBuilder::AddCube(vec3(0), 2, 4, 6);
    const auto mesh = MeshBuilder::BuildCurrentMesh();
    ExpectBox(*mesh, vec3(-1, -2, -3), vec3(1, 2, 3));
    EXPECT_THAT(mesh->uvs, ::testing::Each(vec2(0)));
    // Face order: back, front, left, right, top, bottom.
    const vec3 expected[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (size_t face = 0; face < 6; ++face) EXPECT_EQ(mesh->normals[face * 6], expected[face]);
    EXPECT_THAT(mesh->indices, ::testing::ElementsAreArray([] {
                    std::vector<uint32_t> i(36);
                    for (uint32_t k = 0; k < 36; ++k) i[k] = k;
                    return i;
                }()));
}

TEST_F(MeshBuilderTest, AThickUnitSquareIsAUnitCubeBehindIt) {
    // These corners wind to a normal of (0, 0, -1), and the width goes against it, so the far face
    // lies at z = 1.
    MeshBuilder::AddQuadWithWidth(vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(1, 0, 0), 1);
    ExpectBox(*MeshBuilder::BuildCurrentMesh(), vec3(0, 0, 0), vec3(1, 1, 1));
}

TEST_F(MeshBuilderTest, CracksShrinkEachFaceTowardsItsCentre) {
    // Back crack on the given face (z = 0), front crack on the far one (z = 1).
    MeshBuilder::AddQuadWithWidth(vec3(0, 0, 0), vec3(0, 2, 0), vec3(2, 2, 0), vec3(2, 0, 0), 1, 0.5f, 0.25f);
    const auto mesh = MeshBuilder::BuildCurrentMesh();
    // A crack is the distance a corner moves towards the face centre. On a square face that is
    // along the diagonal, so 0.25 becomes about 0.177 on each axis and 0.5 about 0.354.
    const float back = 0.25f / std::sqrt(2.0f), front = 0.5f / std::sqrt(2.0f);
    for (const vec3& p : mesh->positions) {
        // The exact comparison holds because corners shrink within their own plane and keep z = 0.
        const float inset = p.z == 0.0f ? back : front;
        EXPECT_NEAR(std::min({p.x, p.y, 2 - p.x, 2 - p.y}), inset, 1e-5f) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_EQ(mesh_test::OpenEdges(*mesh), 0u);
    EXPECT_GT(mesh_test::SignedVolume(*mesh), 0.0);
}

TEST_F(MeshBuilderTest, TrianglesUseTheCurrentNormalWhiteAndZeroUvs) {
    MeshBuilder::AddTriangles(vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(1, 0, 0));
    MeshBuilder::AddTriangle(vec3(5, 0, 0), vec3(5, 1, 0), vec3(6, 0, 0));  // keeps the last normal
    MeshBuilder::AddTriangleWithUVs(vec3(0), vec2(1, 2), vec3(1), vec2(3, 4), vec3(2), vec2(5, 6));
    EXPECT_THAT(MeshBuilder::Normals(), ::testing::Each(vec3(0, 0, -1)));
    EXPECT_THAT(MeshBuilder::Colors(), ::testing::Each(engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(MeshBuilder::Uvs()[0], vec2(0));
    // The quad takes points 0 to 5 and the next triangle 6 to 8, so 10 is the second corner of the
    // triangle with UVs.
    EXPECT_EQ(MeshBuilder::Uvs()[10], vec2(3, 4));
    EXPECT_THAT(std::vector<vec3>(MeshBuilder::Points().begin(), MeshBuilder::Points().begin() + 6),
                ::testing::ElementsAre(vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0), vec3(0, 0, 0), vec3(1, 1, 0),
                                       vec3(1, 0, 0)));
    // Byte colours are kept as floats.
    MeshBuilder::AddPoint(vec3(0), vec3(0), vec2(0), engine::Color32{51, 102, 0, 255});
    // 51 / 255 = 0.2 and 102 / 255 = 0.4.
    EXPECT_EQ(MeshBuilder::Colors().back(), (engine::Color{0.2f, 0.4f, 0.0f, 1.0f}));
}

TEST_F(MeshBuilderTest, RecentringMovesThePivotToTheCentroid) {
    MeshBuilder::AddTriangle(vec3(0, 0, 0), vec3(3, 0, 0), vec3(0, 3, 6));
    // A non-zero start shows that the offset is written even when no recentring is asked for.
    vec3 moved(-1.0f);
    const auto plain = MeshBuilder::BuildCurrentMesh(moved, false);
    EXPECT_EQ(moved, vec3(0));
    EXPECT_EQ(plain->positions[1], vec3(3, 0, 0));
    const auto centred = MeshBuilder::BuildCurrentMesh(moved, true, true);
    // The mean of the corners is (3 / 3, 3 / 3, 6 / 3). The same points serve both builds, so the
    // first must not have altered them.
    EXPECT_EQ(moved, vec3(1, 1, 2));
    EXPECT_EQ(centred->positions[0], vec3(-1, -1, -2));
    EXPECT_EQ(centred->GetBounds().min, vec3(-1, -1, -2));
    ASSERT_EQ(centred->normals.size(), 3u);  // rebuilt from the triangle
    // The edges (3, 0, 0) and (0, 3, 6) cross to (0, -18, 9), which is parallel to (0, -2, 1).
    EXPECT_NEAR(glm::dot(centred->normals[0], glm::normalize(vec3(0, -2, 1))), 1.0f, 1e-5f);
}

TEST_F(MeshBuilderTest, PointsThatMakeNoWholeTriangleAreLeftOutOfTheIndices) {
    MeshBuilder::AddTriangle(vec3(0), vec3(1, 0, 0), vec3(0, 1, 0));
    MeshBuilder::AddPoint(vec3(9), vec3(0), vec2(0), engine::Color32{});
    engine::LogCapture log;
    const auto mesh = MeshBuilder::BuildCurrentMesh();
    // The stray fourth point stays as a vertex, but indices stop at 4 - 4 % 3 = 3 and one error is
    // logged.
    EXPECT_EQ(mesh->VertexCount(), 4u);
    EXPECT_EQ(mesh->indices.size(), 3u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// ---- parts ---------------------------------------------------------------------------------

void AddPoints(size_t count) {
    // Points fill rows of 1000 at z = 1, so any non-empty part has a centroid with z = 1, whatever
    // its size.
    for (size_t i = 0; i < count; ++i)
        MeshBuilder::AddPoint(vec3(static_cast<float>(i % 1000), static_cast<float>(i / 1000), 1.0f), vec3(0, 1, 0),
                              vec2(0), engine::Color32{255, 255, 255, 255});
}

TEST_F(MeshBuilderTest, AMeshOverTheLimitIsSplitIntoParts) {
    struct Case {
        size_t points;
        std::vector<size_t> parts;
    };
    constexpr size_t Max = MeshBuilder::MaxVertices;
    // Splitting starts strictly above Max: exactly Max points stay one mesh, while 2 * Max gives
    // three parts.
    const Case cases[] = {
        {300, {300}},
        {Max, {Max}},
        {Max + 3, {Max, 3}},
        {2 * Max + 4, {Max, Max, 4}},
        {2 * Max, {Max, Max, 0}},  // an exact multiple leaves the last part empty
        {0, {0}},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case, so the points are cleared here.
        MeshBuilder::StartNewMesh();
        AddPoints(c.points);
        engine::LogCapture log;
        const auto parts = MeshBuilder::BuildParts(true);
        SCOPED_TRACE(std::to_string(c.points) + " points");
        ASSERT_EQ(parts.size(), c.parts.size());
        size_t offset = 0;
        for (size_t a = 0; a < parts.size(); ++a) {
            const engine::Mesh& mesh = *parts[a].mesh;
            ASSERT_EQ(mesh.VertexCount(), c.parts[a]);
            EXPECT_EQ(mesh.indices.size(), c.parts[a] - c.parts[a] % 3);  // whole triangles only
            EXPECT_EQ(mesh.normals.size(), c.parts[a]);
            EXPECT_EQ(mesh.colors.size(), c.parts[a]);
            // Each part keeps its points where they were: local position + vertex.
            if (c.parts[a] > 0) {
                const vec3 first = parts[a].localPosition + mesh.positions[0];
                // offset is where this part starts in the full point list. The tolerance absorbs
                // float rounding from subtracting the centroid and adding it back.
                EXPECT_NEAR(glm::distance(first, MeshBuilder::Points()[offset]), 0.0f, 1e-3f);
                EXPECT_NEAR(parts[a].localPosition.z, 1.0f, 1e-6f);
            } else {
                EXPECT_EQ(parts[a].localPosition, vec3(0));  // nothing to centre, and no NaN
            }
            offset += c.parts[a];
        }
        // One message is expected per non-empty part of a split mesh: 2 * Max + 4 points give 3,
        // and 2 * Max give 2 despite the third part. A single mesh is recentred without a message.
        const size_t recentred = c.points > Max ? c.points / Max + (c.points % Max ? 1 : 0) : 0;
        EXPECT_EQ(log.Infos().size(), recentred);
        if (recentred) {
            EXPECT_EQ(log.Infos()[0], "Repositioning localy.");
        }
    }
}

TEST_F(MeshBuilderTest, OneMeshIsAlwaysRecentredSplitPartsOnlyWhenAsked) {
    AddPoints(300);
    const auto one = MeshBuilder::BuildParts(false);
    ASSERT_EQ(one.size(), 1u);
    // The x values 0 to 299 average 149.5, although recentring was not requested.
    EXPECT_NEAR(one[0].localPosition.x, 149.5f, 1e-3f);
    EXPECT_NEAR(one[0].localPosition.z, 1.0f, 1e-6f);

    MeshBuilder::StartNewMesh();
    AddPoints(MeshBuilder::MaxVertices + 3);
    const auto split = MeshBuilder::BuildParts(false);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1].localPosition, vec3(0));
    // With no recentring the second part starts at point MaxVertices, unmoved.
    EXPECT_EQ(split[1].mesh->positions[0], MeshBuilder::Points()[MeshBuilder::MaxVertices]);
}

// ---- RamdomizeVector -------------------------------------------------------------------------

TEST_F(MeshBuilderTest, RamdomizeVectorIsAFunctionOfItsInputs) {
    const vec2 first = MeshBuilder::RamdomizeVector(vec2(1, 2), 0.5f, 0.5f);
    // Changing the shared generator between two equal calls shows that its earlier state does not
    // affect the result.
    engine::Random::Shared().Seed(12345);
    EXPECT_EQ(MeshBuilder::RamdomizeVector(vec2(1, 2), 0.5f, 0.5f), first);
    EXPECT_LE(std::abs(first.x - 1), 0.5f);
    EXPECT_LE(std::abs(first.y - 2), 0.5f);
    EXPECT_NE(MeshBuilder::RamdomizeVector(vec2(1, 2), 0.5f, 0.5f, 1), first);
    EXPECT_EQ(MeshBuilder::RamdomizeVector(vec2(1, 2), 0.0f, 0.0f), vec2(1, 2));
}

TEST_F(MeshBuilderTest, RamdomizeVectorReseedsTheSharedGenerator) {
    // seed = 0 ^ trunc(0.5 / 0.01) ^ trunc(2 / 0.01) ^ trunc(1 / 0.01) ^ trunc(0.5 / 0.01) = 200 ^ 100
    MeshBuilder::RamdomizeVector(vec2(1, 2), 0.5f, 0.5f);
    // The two 0.5 terms are equal and cancel under XOR, which leaves 200 ^ 100 = 172. The call
    // then uses two draws, one per component, so the next value must match the reference's third.
    const uint32_t next = engine::Random::Shared().NextUInt();
    engine::Random reference(200 ^ 100);
    reference.Range(-0.5f, 0.5f);
    reference.Range(-0.5f, 0.5f);
    EXPECT_EQ(next, reference.NextUInt());
}

TEST_F(MeshBuilderTest, RamdomizeVectorTakesAnyFloat) {
    // Values whose hundredths overflow 32 bits, and NaN, seed without undefined behaviour.
    const float cases[] = {1e30f, -1e30f, INFINITY, NAN, 21474836.47f};
    for (float value : cases) {
        const vec2 r = MeshBuilder::RamdomizeVector(vec2(value, 0), 0.5f, 0.5f);
        // x may itself be NaN or infinite here, so y is checked: it starts at 0 and must stay a
        // number whatever seed x produced.
        EXPECT_FALSE(std::isnan(r.y)) << value;
    }
}

}  // namespace
}  // namespace mesh_tools
