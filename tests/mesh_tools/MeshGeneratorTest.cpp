/*
 * Checks the static mesh accumulator: points, triangles and quads are appended to shared vertex,
 * index, colour, texture coordinate and normal lists, and BuildMesh copies these into a mesh of
 * its own. The lists persist until StartNewMesh, so the fixture calls it before a test, and loops
 * call it again per case. Indices count from the vertices already present, and normals are
 * optional but must match the vertex count to reach the mesh. The second half checks quads split
 * into a centre, side strips and corners.
 */
#include "mesh_tools/MeshGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "MeshChecks.h"

namespace mesh_tools {
namespace {

using engine::Color;
using engine::Color32;
using glm::vec2;
using glm::vec3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MeshGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { MeshGenerator::StartNewMesh(); }
};

// Unit square corners in the order bottom left, top left, top right, bottom right with x right and
// y up. (P2 - P1) × (P3 - P1) = (0, 1, 0) × (1, 1, 0) = (0, 0, -1), which is the side the quad
// faces.
const vec3 P1{0, 0, 0}, P2{0, 1, 0}, P3{1, 1, 0}, P4{1, 0, 0};

TEST_F(MeshGeneratorTest, APlainQuadGetsItsIndicesDefaultTextureCoordinatesAndWhite) {
    MeshGenerator::AddQuad(P1, P2, P3, P4);
    EXPECT_EQ(MeshGenerator::Vertices().size(), 4u);
    EXPECT_THAT(MeshGenerator::Triangles(), ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_THAT(MeshGenerator::Uvs(), ElementsAre(vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)));
    EXPECT_THAT(MeshGenerator::Colors(), ::testing::Each(Color32{255, 255, 255, 255}));
    EXPECT_TRUE(MeshGenerator::Normals().empty());
    // The example corners face −z.
    const auto mesh = MeshGenerator::BuildMesh();
    EXPECT_EQ(glm::normalize(mesh_test::WindingNormal(*mesh, 0)), vec3(0, 0, -1));
}

TEST_F(MeshGeneratorTest, IndexingTheLastVerticesFrontAndBack) {
    const Color white{1, 1, 1, 1};
    auto fourPoints = [&white] {
        for (int i = 0; i < 4; ++i)
            MeshGenerator::AddPoint(vec3(static_cast<float>(i), 0, 0), vec2(0), white, vec3(0, 1, 0));
    };
    fourPoints();
    MeshGenerator::AddTriangle(true);
    // Only the last three of the four vertices are used, and true lists them backwards to make a
    // back face.
    EXPECT_THAT(MeshGenerator::Triangles(), ElementsAre(3, 2, 1));

    MeshGenerator::StartNewMesh();
    fourPoints();
    MeshGenerator::AddTriangle(false);
    MeshGenerator::AddQuad(false);
    MeshGenerator::AddQuad(true);
    // In call order: the front triangle 1 2 3, the front quad 0 1 2 and 0 2 3, then the back quad
    // with both of those triangles reversed. Indexing adds no vertices, so all three calls refer
    // to the same four points.
    EXPECT_THAT(MeshGenerator::Triangles(), ElementsAre(1, 2, 3, 0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0));
}

// The first call finds no vertices and the last finds three where a quad needs four; both log an
// error and add no indices. Only the triangle given by its corners, which brings its own vertices,
// adds its three.
TEST_F(MeshGeneratorTest, IndexingWithTooFewVerticesIsRefused) {
    engine::LogCapture log;
    MeshGenerator::AddTriangle(false);
    MeshGenerator::AddTriangle(vec3(0), vec3(1), vec3(2));
    MeshGenerator::AddQuad(false);
    EXPECT_EQ(MeshGenerator::Triangles().size(), 3u);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(MeshGeneratorTest, ShapesAppendAfterEachOther) {
    MeshGenerator::AddQuad(P1, P2, P3, P4);
    MeshGenerator::AddTriangle(P1, P2, P3);
    // The quad took vertices 0 to 3, so the triangle's indices start at 4. Without the offset it
    // would be drawn from the quad's corners.
    EXPECT_THAT(std::vector<int32_t>(MeshGenerator::Triangles().begin() + 6, MeshGenerator::Triangles().end()),
                ElementsAre(4, 5, 6));
    EXPECT_THAT(std::vector<vec2>(MeshGenerator::Uvs().begin() + 4, MeshGenerator::Uvs().end()),
                ::testing::Each(vec2(0, 0)));
}

TEST_F(MeshGeneratorTest, OverloadsFillTheirDefaults) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, gray{9, 9, 9, 9};
    const vec2 a{0.5f, 0.5f}, b{0.25f, 0}, c{1, 0.75f}, d{0.1f, 0.2f};
    MeshGenerator::AddTriangle(P1, P2, P3, red);
    MeshGenerator::AddTriangle(P1, P2, P3, a, b, c);
    MeshGenerator::AddTriangle(P1, P2, P3, a, b, c, green);
    MeshGenerator::AddTriangle(P1, P2, P3, a, b, c, red, green, blue);
    MeshGenerator::AddQuad(P1, P2, P3, P4, gray);
    MeshGenerator::AddQuad(P1, P2, P3, P4, red, green, blue, gray);
    MeshGenerator::AddQuad(P1, P2, P3, P4, a, b, c, d);
    const Color32 w{255, 255, 255, 255};
    // Four triangles and then three quads, in call order. One colour is repeated for the whole
    // shape, and a missing colour becomes white.
    EXPECT_THAT(MeshGenerator::Colors(), ElementsAre(red, red, red, w, w, w, green, green, green, red, green, blue,
                                                     gray, gray, gray, gray, red, green, blue, gray, w, w, w, w));
    const vec2 z{0, 0}, u2{0, 1}, u3{1, 1}, u4{1, 0};
    // Without coordinates a triangle gets zeros throughout, whereas a quad gets the corners of the
    // unit square.
    EXPECT_THAT(MeshGenerator::Uvs(), ElementsAre(z, z, z, a, b, c, a, b, c, a, b, c, z, u2, u3, u4, z, u2, u3, u4, a,
                                                  b, c, d));
    EXPECT_TRUE(MeshGenerator::Normals().empty());
}

TEST_F(MeshGeneratorTest, QuadsWithNormalsKeepTheNormalListInStep) {
    const vec3 n{0, 0, -1};
    MeshGenerator::AddQuad(P1, P2, P3, P4, n, n, n, n, Color32{1, 2, 3, 4});
    MeshGenerator::AddQuadWithNormals(P1, P2, P3, P4, vec2(0), vec2(0), vec2(0), vec2(0), {}, {}, {}, {}, n, n, n, n);
    EXPECT_EQ(MeshGenerator::Normals().size(), MeshGenerator::Vertices().size());
    // The first quad was given normals but no texture coordinates, so it still gets the default
    // ones; its second corner has (0, 1).
    EXPECT_EQ(MeshGenerator::Uvs()[1], vec2(0, 1));
    const auto mesh = MeshGenerator::BuildMesh();
    EXPECT_EQ(mesh->normals.size(), 8u);
    EXPECT_EQ(mesh->indices.size(), 12u);
}

TEST_F(MeshGeneratorTest, FloatColoursRoundToTheNearestByteTiesToEven) {
    // Values outside 0 to 1 are clamped before they become bytes, so -3 gives 0 and 7 gives 255,
    // and NaN gives 0.
    struct Case {
        float value;
        uint8_t byte;
    };
    // 0.5 × 255 = 127.5 → 128 (even); 1.5 / 255 × 255 = 1.5 → 2; 2.5 / 255 → 2.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {1.5f / 255.0f, 2}, {2.5f / 255.0f, 2},
                          {-3.0f, 0}, {7.0f, 255}, {NAN, 0}};
    for (const Case& c : cases) {
        // The check reads entry 0, which would stay the first case's colour if the lists were not
        // emptied.
        MeshGenerator::StartNewMesh();
        MeshGenerator::AddPoint(vec3(0), vec2(0), Color{c.value, c.value, c.value, c.value}, vec3(0));
        EXPECT_EQ(MeshGenerator::Colors()[0].r, c.byte) << c.value;
    }
}

TEST_F(MeshGeneratorTest, CentreIsTheMiddleOfTheBoundingBox) {
    EXPECT_EQ(MeshGenerator::GetCenterPoint(), vec3(0));  // empty: nothing to measure
    // Centring an empty mesh must be harmless, and must not shift what is added afterwards.
    MeshGenerator::CenterMesh();
    MeshGenerator::AddTriangle(vec3(0, 0, 0), vec3(4, 2, 0), vec3(1, 6, -2));
    // The box runs from (0, 0, -2) to (4, 6, 0), so its middle is (2, 3, -1). The average of the
    // vertices would be a different point, with x = 5/3.
    EXPECT_EQ(MeshGenerator::GetCenterPoint(), vec3(2, 3, -1));
    MeshGenerator::CenterMesh();
    EXPECT_THAT(MeshGenerator::Vertices(), ElementsAre(vec3(-2, -3, 1), vec3(2, -1, 1), vec3(-1, 3, -1)));
}

TEST_F(MeshGeneratorTest, GeometryHelpers) {
    EXPECT_EQ(MeshGenerator::MoveTowards(vec3(1, 1, 1), vec3(1, 1, 5), 2), vec3(1, 1, 3));
    // Start and target coincide, so there is no direction to normalise; the point has to stay put
    // and not turn into NaN.
    EXPECT_EQ(MeshGenerator::MoveTowards(vec3(1, 1, 1), vec3(1, 1, 1), 2), vec3(1, 1, 1));
    // Works per component: true picks the smaller of each pair, false the larger, so the result
    // need not be either input.
    EXPECT_EQ(MeshGenerator::Components(vec3(1, 5, -2), vec3(3, 0, -1), true), vec3(1, 0, -2));
    EXPECT_EQ(MeshGenerator::Components(vec3(1, 5, -2), vec3(3, 0, -1), false), vec3(3, 5, -1));
}

TEST_F(MeshGeneratorTest, BuildingCopiesAndKeepsTheLists) {
    MeshGenerator::AddQuad(P1, P2, P3, P4);
    const auto first = MeshGenerator::BuildMesh();
    MeshGenerator::AddTriangle(P1, P2, P3);
    const auto second = MeshGenerator::BuildMesh();
    // The first mesh keeps its 4 vertices although three more were added after it was built, and
    // the second holds 4 + 3 because building does not empty the lists.
    EXPECT_EQ(first->VertexCount(), 4u);
    EXPECT_EQ(second->VertexCount(), 7u);
    EXPECT_EQ(second->TriangleCount(), 3u);
    EXPECT_EQ(second->GetBounds().max, vec3(1, 1, 0));
}

TEST_F(MeshGeneratorTest, AHalfFilledNormalListIsDroppedWithAnError) {
    MeshGenerator::AddQuad(P1, P2, P3, P4);
    // The quad adds four vertices without normals and this point adds one with a normal, which
    // leaves 1 normal for 5 vertices. The mesh is still built, only without normals.
    MeshGenerator::AddPoint(P1, vec2(0), Color{}, vec3(0, 0, -1));
    engine::LogCapture log;
    const auto mesh = MeshGenerator::BuildMesh();
    EXPECT_TRUE(mesh->normals.empty());
    EXPECT_EQ(mesh->VertexCount(), 5u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("1 normals for 5 vertices"));
}

// ---- outlined quad ---------------------------------------------------------------------------

struct OutlineCase {
    bool left, top, right, bottom, center, outline;
};

// One quad for the centre, one strip per chosen side, and a corner only where two adjoining sides
// are both chosen. All four sides with a centre give 1 + 4 + 4 = 9; left and right alone give 1 +
// 2 = 3.
size_t ExpectedQuads(const OutlineCase& c) {
    size_t quads = c.center ? 1 : 0;
    if (c.outline) {
        quads += static_cast<size_t>(c.left) + c.top + c.right + c.bottom;
        quads += static_cast<size_t>(c.left && c.bottom) + (c.left && c.top) + (c.right && c.bottom) +
                 (c.top && c.right);
    }
    return quads;
}

TEST_F(MeshGeneratorTest, OutlinedQuadsTileTheQuadForEverySideChoice) {
    // A 4 × 2 quad, corners in the order that faces −z.
    const vec3 q1{0, 0, 0}, q2{0, 2, 0}, q3{4, 2, 0}, q4{4, 0, 0};
    const Color inner{0, 0, 1, 1}, middle{0, 1, 0, 1}, outline{1, 0, 0, 1};
    // The four bits stand for left, top, right and bottom, so 0 to 15 covers all side choices.
    // With bits = 3, left and top are on: centre, two strips and one corner make 4 quads, or 16
    // vertices.
    for (int bits = 0; bits < 16; ++bits) {
        const OutlineCase c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, true, true};
        MeshGenerator::StartNewMesh();
        MeshGenerator::AddOutlineQuad(q1, q2, q3, q4, vec3(9), vec3(9), vec3(9), vec3(9), inner, middle, outline,
                                      0.25f, c.left, c.top, c.right, c.bottom);
        SCOPED_TRACE("sides " + std::to_string(bits));
        ASSERT_EQ(MeshGenerator::Vertices().size(), ExpectedQuads(c) * 4);
        const auto mesh = MeshGenerator::BuildMesh();
        // The pieces cover the quad once: their areas add up to its area, all facing −z.
        EXPECT_NEAR(mesh_test::Area(*mesh), 8.0, 1e-4);
        for (size_t t = 0; t < mesh->TriangleCount(); ++t)
            EXPECT_LT(mesh_test::WindingNormal(*mesh, t).z, 0.0f) << "triangle " << t;
        // On the quad's edge that carries an outline, every corner is in the outline colour.
        for (size_t v = 4; v < mesh->VertexCount(); ++v) {
            const vec3& p = mesh->positions[v];
            // Compared exactly, so rim vertices must lie at precisely 0, 2 or 4. With only the
            // left side on, the corner (0, 2, 0) counts through its x, although the top has no
            // outline.
            const bool onOutlinedEdge = (c.left && p.x == 0) || (c.right && p.x == 4) || (c.bottom && p.y == 0) ||
                                        (c.top && p.y == 2);
            // Tested in both directions: outline colour on an outlined edge, and no outline colour
            // anywhere else.
            EXPECT_EQ(mesh->colors[v] == (Color32{255, 0, 0, 255}), onOutlinedEdge) << "vertex " << v;
        }
    }
}

TEST_F(MeshGeneratorTest, OutlinedQuadCountsAndTheBareCentre) {
    const OutlineCase cases[] = {
        {false, false, false, false, true, true},  // the centre alone, on p1..p4
        {true, true, true, true, true, true},      // all: centre, four strips, four corners
        {true, true, true, true, false, true},     // outline only
        {true, true, true, true, true, false},     // centre only, shrunk by the outline
        {true, false, true, false, true, true},    // two opposite sides: no corners
    };
    // The expected counts are 1, 9, 8, 1 and 3 quads, in the order of the table.
    for (const OutlineCase& c : cases) {
        MeshGenerator::StartNewMesh();
        MeshGenerator::AddOutlineQuad(P1, P2, P3, P4, vec3(0), vec3(0), vec3(0), vec3(0), Color{}, Color{}, Color{},
                                      0.1f, c.left, c.top, c.right, c.bottom, c.center, c.outline);
        EXPECT_EQ(MeshGenerator::Vertices().size() / 4, ExpectedQuads(c));
    }
    MeshGenerator::StartNewMesh();
    // Centre and outline are left at their defaults here. With no side chosen nothing is cut off,
    // so the centre keeps the exact corners.
    MeshGenerator::AddOutlineQuad(P1, P2, P3, P4, vec3(0), vec3(0), vec3(0), vec3(0), Color{}, Color{}, Color{}, 0.1f,
                                  false, false, false, false);
    EXPECT_THAT(MeshGenerator::Vertices(), ElementsAre(P1, P2, P3, P4));
}

}  // namespace
}  // namespace mesh_tools
