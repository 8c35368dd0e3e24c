/*
 * Checks a brush that sweeps a section of points through space and writes bands of quads and end
 * caps into the static lists of MeshGenerator, where the tests read them back. A band joins the
 * section's place at the previous segment, or at its start, to its place now, so a move, turn or
 * recolouring has to come before AddMeshSegment. The lists belong to no single brush or test, so
 * the fixture empties them before a test and the table test empties them again for each case.
 */
#include "mesh_tools/MeshGeneratorBrush.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "MeshChecks.h"
#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {
namespace {

using engine::Color;
using glm::vec2;
using glm::vec3;

constexpr Color White{1, 1, 1, 1};

// Normals point away from the z axis. The 1e-6 keeps normalize from dividing by zero for a point
// on that axis: (0, 0, 0) gets (0, 0, 1), while (1, 0, 0) stays practically (1, 0, 0).
MeshGeneratorBrush Brush(bool closed, std::initializer_list<vec3> points) {
    MeshGeneratorBrush brush(closed, vec3(0, 0, 2));
    for (const vec3& p : points)
        brush.AddPoint(p, vec2(0), White, glm::normalize(vec3(p.x, p.y, 0) + vec3(0, 0, 1e-6f)));
    return brush;
}

// Holds only while the mesh consists of bands, which add four vertices per quad; a cap adds three
// per triangle.
size_t Quads() { return MeshGenerator::Vertices().size() / 4; }

class MeshGeneratorBrushTest : public ::testing::Test {
protected:
    void SetUp() override { MeshGenerator::StartNewMesh(); }
};

// An open section of n points has n - 1 sides and a closed one n, less any side between coinciding
// neighbours: the closed five-point case gives 5 - 1 = 4. A single closed point could only join to
// itself, so it gives none.
TEST_F(MeshGeneratorBrushTest, SegmentsEmitOneQuadPerSideOfTheSection) {
    struct Case {
        bool closed;
        std::vector<vec3> points;
        size_t quads;
    };
    const Case cases[] = {
        {false, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 2},
        {true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3},
        // A closed square whose first two points coincide: the twin side is skipped.
        {true, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4},
        {true, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3},
        {true, {{0, 0, 0}}, 0},
        {false, {}, 0},
    };
    for (const Case& c : cases) {
        MeshGenerator::StartNewMesh();
        MeshGeneratorBrush brush(c.closed, vec3(0, 0, 1));
        for (const vec3& p : c.points) brush.AddPoint(p, vec2(0), White, vec3(0, 1, 0));
        brush.MoveForward(1);
        brush.AddMeshSegment();
        EXPECT_EQ(Quads(), c.quads) << c.points.size() << " points, closed " << c.closed;
        EXPECT_EQ(MeshGenerator::Triangles().size(), c.quads * 6);
    }
}

TEST_F(MeshGeneratorBrushTest, ASquareRingWithTwoCoincidingNeighboursEmitsThreeQuads) {
    auto brush = Brush(true, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    brush.MoveForward(0.5f);
    brush.AddMeshSegment();
    EXPECT_EQ(Quads(), 3u);
}

TEST_F(MeshGeneratorBrushTest, ABandRunsCurrentToPreviousAndMovesOn) {
    auto brush = Brush(false, {{0, 0, 0}, {1, 0, 0}});
    brush.MoveForward(1);  // the starting direction (0, 0, 2) is normalised
    brush.AddMeshSegment();
    // Current points 0 and 1 at z = 1, then previous points 1 and 0 at z = 0: the corners run
    // round the quad.
    EXPECT_THAT(MeshGenerator::Vertices(),
                ::testing::ElementsAre(vec3(0, 0, 1), vec3(1, 0, 1), vec3(1, 0, 0), vec3(0, 0, 0)));
    EXPECT_THAT(MeshGenerator::Triangles(), ::testing::ElementsAre(0, 1, 2, 0, 2, 3));
    // The previous section is now where the current one is: the next band starts at z = 1.
    brush.Move(vec3(0, 0, 3));
    // Move adds an offset, so z goes from 1 to 4. Of the new vertices 4 to 7, 4 is the current
    // point 0 and 6 the previous point 1.
    brush.AddMeshSegment();
    EXPECT_EQ(MeshGenerator::Vertices()[6], vec3(1, 0, 1));
    EXPECT_EQ(MeshGenerator::Vertices()[4], vec3(0, 0, 4));
    EXPECT_EQ(MeshGenerator::Normals().size(), MeshGenerator::Vertices().size());
}

TEST_F(MeshGeneratorBrushTest, CapsFanOverThePointsAndNeedThree) {
    auto two = Brush(true, {{0, 0, 0}, {1, 0, 0}});
    two.AddBrushClosing();
    EXPECT_TRUE(MeshGenerator::Vertices().empty());

    auto five = Brush(true, {{0, 0, 0}, {0, 1, 0}, {1, 2, 0}, {2, 1, 0}, {2, 0, 0}});
    five.AddBrushClosing(true);
    // Five points fan into 5 - 2 = 3 triangles. They share no vertices, so vertex 3 opens the
    // second one.
    EXPECT_EQ(MeshGenerator::Triangles().size(), 9u);
    EXPECT_EQ(MeshGenerator::Vertices()[3], vec3(0, 0, 0));  // every triangle starts at point 0
    five.AddBrushClosing(false);
    EXPECT_THAT(std::vector<int32_t>(MeshGenerator::Triangles().begin() + 9, MeshGenerator::Triangles().begin() + 12),
                ::testing::ElementsAre(11, 10, 9));
}

// A ring running clockwise seen looking along the sweep (x right, y up): its bands face away
// from the axis, and AddBrushClosing(true) faces back along the sweep, so the solid closes with
// (true) at its start and (false) at its end.
TEST_F(MeshGeneratorBrushTest, AClockwiseRingSweptWithCapsIsAClosedOutwardSolid) {
    auto brush = Brush(true, {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}});
    brush.AddBrushClosing(true);
    // A four-point cap has two triangles, so the bands start at triangle 2. Three moves with four
    // sides add 3 × 4 × 2 = 24 more, and the last two triangles are the end cap.
    const size_t startCap = MeshGenerator::Triangles().size() / 3;
    for (int i = 0; i < 3; ++i) {
        brush.MoveForward(1);
        brush.AddMeshSegment();
    }
    brush.AddBrushClosing(false);
    const auto mesh = MeshGenerator::BuildMesh();
    EXPECT_EQ(mesh_test::OpenEdges(*mesh), 0u);
    EXPECT_NEAR(mesh_test::SignedVolume(*mesh), 12.0, 1e-4);  // 2 × 2 × 3
    EXPECT_LT(mesh_test::WindingNormal(*mesh, 0).z, 0.0f);
    for (size_t t = startCap; t < mesh->TriangleCount() - 2; ++t) {
        const vec3 center =
            (mesh_test::Corner(*mesh, t, 0) + mesh_test::Corner(*mesh, t, 1) + mesh_test::Corner(*mesh, t, 2)) / 3.0f;
        // The axis is x = y = 0, so the centre without its z points straight outwards, and a
        // positive dot product means the band faces that way.
        EXPECT_GT(glm::dot(mesh_test::WindingNormal(*mesh, t), vec3(center.x, center.y, 0)), 0.0f) << "band " << t;
    }
}

TEST_F(MeshGeneratorBrushTest, RotationTurnsPositionsAboutThePivotNormalsAndDirection) {
    MeshGeneratorBrush brush(true, vec3(0, 0, 1));
    brush.AddPoint(vec3(2, 0, 0), vec2(0), White, vec3(1, 0, 0));
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0));  // +z turns to +x
    brush.Rotate(quarter, vec3(1, 0, 0));
    // The offset (1, 0, 0) from the pivot turns to (0, 0, -1); adding the pivot back gives (1, 0,
    // -1). Normal and direction turn without the pivot.
    EXPECT_NEAR(glm::distance(brush.Points()[0].Position, vec3(1, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(brush.Points()[0].Normal, vec3(0, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(brush.CurrentDirection(), vec3(1, 0, 0)), 0.0f, 1e-6f);
    brush.Rotate(quarter);  // about the origin
    EXPECT_NEAR(glm::distance(brush.Points()[0].Position, vec3(-1, 0, -1)), 0.0f, 1e-6f);
    brush.MoveForward(2);
    // The second quarter turned the direction from +x to -z, so two units forward take z from -1
    // to -3.
    EXPECT_NEAR(glm::distance(brush.Points()[0].Position, vec3(-1, 0, -3)), 0.0f, 1e-6f);
}

TEST_F(MeshGeneratorBrushTest, RecolouredPointsPaintTheWholeNextBand) {
    auto brush = Brush(false, {{0, 0, 0}, {1, 0, 0}});
    brush.SetPointColor(0, Color{1, 0, 0, 1});
    brush.SetPointColor(1, Color{1, 0, 0, 1});
    brush.SetPointColor(7, Color{1, 0, 0, 1});  // no such point: nothing happens
    brush.MoveForward(1);
    brush.AddMeshSegment();
    // The row at the previous section is red as well, although its points were added in white:
    // both rows take the colours held when the segment is added.
    EXPECT_THAT(MeshGenerator::Colors(), ::testing::Each(engine::Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace mesh_tools
