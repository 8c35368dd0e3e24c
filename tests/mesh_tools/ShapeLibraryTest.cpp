// Every library shape, at its defaults and at parameters that bend it: closed outward solids,
// normals that agree with the faces, and a collision mesh that matches the render mesh.
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/core/Log.h"
#include "mesh_tools/CarBodyShape.h"
#include "mesh_tools/CarPartShapes.h"
#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/CurvedShapes.h"
#include "mesh_tools/PropShapes.h"
#include "mesh_tools/RoadDeck.h"
#include "mesh_tools/RoadShapes.h"

namespace mesh_tools {
namespace {

using glm::vec3;

struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<ShapeMesh>()> make;
};

template <class T>
ShapeCase Case(const char* name, std::function<void(T&)> set = {}) {
    return {name, [set] {
                auto shape = std::make_unique<T>();
                if (set) set(*shape);
                return shape;
            }};
}

std::vector<ShapeCase> Shapes() {
    return {
        Case<RoadShape>("road"),
        Case<RoadShape>("road bent",
                        [](RoadShape& s) {
                            s.length = 40;
                            s.slope = 8;
                            s.bank = 15;
                            s.offset = 6;
                        }),
        Case<RoadShape>("road bare",
                        [](RoadShape& s) {
                            s.curbs = false;
                            s.centerLine = false;
                            s.segments = 3;
                        }),
        Case<RoadShape>("road turning",
                        [](RoadShape& s) {
                            s.length = 57.6f;
                            s.width = 16;
                            s.turn = -30;
                            s.slope = 4;
                            s.offset = 3;
                        }),
        Case<GapShape>("gap"),
        Case<RampShape>("ramp"),
        Case<RampShape>("ramp steep",
                        [](RampShape& s) {
                            s.length = 20;
                            s.width = 10;
                            s.rise = 4;
                        }),
        Case<HalfPipeShape>("half-pipe"),
        Case<WallRideShape>("wall-ride right"),
        Case<WallRideShape>("wall-ride left",
                            [](WallRideShape& s) {
                                s.side = WallSide::left;
                                s.height = s.radius;  // no straight wall above the curve
                            }),
        Case<LoopShape>("loop"),
        Case<LoopShape>("loop without rails", [](LoopShape& s) { s.railHeight = 0; }),
        Case<TubeShape>("tube"),
        Case<TubeShape>("tube hexagonal", [](TubeShape& s) { s.sides = 6; }),
        Case<WallShape>("wall"),
        Case<BarrierShape>("barrier"),
        Case<BarrierShape>("barrier bent", [](BarrierShape& s) { s.turn = 40; }),
        Case<BlockShape>("block"),
        Case<BlockShape>("block without outline", [](BlockShape& s) { s.outlineWidth = 0; }),
        Case<PlatformShape>("platform"),
        Case<PlatformShape>("platform one tile", [](PlatformShape& s) { s.cellSize = 50; }),
        Case<GateShape>("gate"),
        Case<CarBodyShape>("car"),
        Case<CarBodyShape>("car with wing", [](CarBodyShape& s) { s.spoiler = 0.35f; }),
        Case<CarBodyShape>("car open",
                           [](CarBodyShape& s) {
                               s.cabin = 0;
                               s.length = 2.4f;
                               s.wheelRadius = 0.3f;
                           }),
        Case<CarBodyShape>("car with a frame cabin and every trimming",
                           [](CarBodyShape& s) {
                               s.openCabin = true;
                               s.stripeWidth = 0.4f;
                               s.rollBar = 0.5f;
                               s.frontWing = true;
                               s.scoop = 0.2f;
                               s.lightBar = true;
                               s.barrel = 2.0f;
                               s.spoiler = 0.3f;
                           }),
        Case<CarBodyShape>("roadster on treads, its wheels elsewhere",
                           [](CarBodyShape& s) {
                               s.openCabin = true;
                               s.roof = false;
                               s.tracks = true;
                               s.wheels = false;
                               s.cargo = 1.0f;
                               s.cabinOffset = 0.2f;
                               s.noseHeight = 0.2f;
                               s.bonnet = 0.1f;
                           }),
        Case<CarWheelShape>("wheel"),
        Case<CarWheelShape>("wheel without hub", [](CarWheelShape& s) {
            s.hub = 0;
            s.sides = 6;
        }),
        Case<DriverShape>("driver"),
        Case<HelmetShape>("helmet"),
    };
}

bool Finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Inside(const engine::Bounds& inner, const engine::Bounds& outer, float margin) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min - margin)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max + margin));
}

class ShapeLibrary : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeLibrary, RenderMeshIsAClosedSolidFacingOutwards) {
    engine::LogCapture log;
    const auto shape = GetParam().make();
    shape->Rebuild();
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
    const engine::Mesh& mesh = *shape;
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.VertexCount());
    ASSERT_EQ(mesh.colors.size(), mesh.VertexCount());
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.VertexCount());
    for (const vec3& p : mesh.positions) ASSERT_TRUE(Finite(p));

    EXPECT_EQ(mesh_test::OpenEdges(mesh), 0u);
    // Every separate piece encloses its own volume the right way round.
    const auto pieces = mesh_test::Pieces(mesh);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_GT(mesh_test::SignedVolume(mesh, pieces[i]), 0.0) << "piece " << i << " of " << pieces.size();
    // Vertex normals are unit length and lean the way their triangle faces.
    size_t disagreeing = 0;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const vec3 face = mesh_test::WindingNormal(mesh, t);
        if (glm::length(face) < 1e-6f) continue;  // a sliver shows no side
        for (int k = 0; k < 3; ++k) {
            const vec3& n = mesh.normals[mesh.indices[t * 3 + static_cast<size_t>(k)]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
            if (glm::dot(glm::normalize(face), n) < 0.5f) ++disagreeing;
        }
    }
    EXPECT_EQ(disagreeing, 0u);
}

TEST_P(ShapeLibrary, CollisionMeshIsWeldedAndMatchesTheRenderMesh) {
    const auto shape = GetParam().make();
    shape->Rebuild();
    ASSERT_TRUE(shape->collision);
    const engine::Mesh& collision = *shape->collision;
    EXPECT_EQ(&shape->CollisionMesh(), &collision);
    ASSERT_GT(collision.TriangleCount(), 0u);
    EXPECT_TRUE(collision.normals.empty() && collision.colors.empty() && collision.uvs.empty());

    // Welded: no two vertices at one place, so neighbouring triangles share their edge.
    const std::vector<int> ids = mesh_test::WeldIds(collision);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), collision.VertexCount());
    EXPECT_EQ(mesh_test::OpenEdges(collision), 0u);

    // The same solid: inside the render mesh's box, on its surface, about its volume.
    EXPECT_TRUE(Inside(collision.GetBounds(), shape->GetBounds(), 0.1f));
    float farthest = 0.0f;
    for (const vec3& p : collision.positions) farthest = std::max(farthest, mesh_test::DistanceToSurface(p, *shape));
    EXPECT_LT(farthest, 0.1f);
    const double render = mesh_test::SignedVolume(*shape), solid = mesh_test::SignedVolume(collision);
    // Within a fifth: paint-only parts (a car's wheels) are left out, cracks between tiles filled.
    EXPECT_NEAR(solid / render, 1.0, 0.2) << solid << " m³ against " << render;
}

TEST_P(ShapeLibrary, BuildingAgainGivesTheSameMesh) {
    const auto a = GetParam().make();
    const auto b = GetParam().make();
    a->Rebuild();
    b->Rebuild();
    const uint64_t version = b->Version();
    EXPECT_EQ(a->positions, b->positions);
    EXPECT_EQ(a->colors, b->colors);
    EXPECT_EQ(a->indices, b->indices);
    b->Rebuild();
    EXPECT_GT(b->Version(), version);
    EXPECT_EQ(a->positions, b->positions);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeLibrary, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// ---- where each shape stands ------------------------------------------------------------------

void ExpectBounds(const engine::Mesh& mesh, const vec3& min, const vec3& max, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(mesh.GetBounds().min, min), 0.0f, tolerance)
        << mesh.GetBounds().min.x << " " << mesh.GetBounds().min.y << " " << mesh.GetBounds().min.z;
    EXPECT_NEAR(glm::distance(mesh.GetBounds().max, max), 0.0f, tolerance)
        << mesh.GetBounds().max.x << " " << mesh.GetBounds().max.y << " " << mesh.GetBounds().max.z;
}

// Vertices near `p`.
bool HasVertexNear(const engine::Mesh& mesh, const vec3& p, float distance = 1e-3f) {
    for (const vec3& v : mesh.positions)
        if (glm::distance(v, p) < distance) return true;
    return false;
}

TEST(ShapePlacement, RoadPiecesRunAlongZFromTheirOrigin) {
    RoadShape road;
    road.Rebuild();
    ExpectBounds(road, vec3(-5, -1, 0), vec3(5, 0.2f, 20));
    // A bent road ends where it says, level: its surface corners at the end sit side by side.
    road.length = 40;
    road.slope = 10;
    road.offset = 6;
    road.bank = 20;
    road.curbs = false;
    road.Rebuild();
    const float endY = -40 * std::tan(glm::radians(10.0f));
    const vec3 end(6, endY, 40);
    const vec3 across = glm::normalize(vec3(0, 0, 1)) * 0.0f + vec3(5, 0, 0);
    EXPECT_TRUE(HasVertexNear(road, end - across, 1e-3f));
    EXPECT_TRUE(HasVertexNear(road, end + across, 1e-3f));
    EXPECT_TRUE(HasVertexNear(road, vec3(-5, 0, 0)));

    // A bend on an arc of radius 110 m: 30 degrees to the right over 57.6 m, falling 5 degrees.
    // Its end edge stands square to the new heading, and EndOf says where that is.
    RoadShape bend;
    bend.width = 16;
    bend.curbs = false;
    bend.turn = 30;
    bend.slope = 5;
    bend.length = 110.0f * glm::radians(30.0f);
    bend.Rebuild();
    const vec3 arcEnd(110.0f * (1 - std::cos(glm::radians(30.0f))), -bend.length * std::tan(glm::radians(5.0f)),
                      110.0f * std::sin(glm::radians(30.0f)));
    const vec3 right(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f)));
    EXPECT_TRUE(HasVertexNear(bend, arcEnd - right * 8.0f, 2e-3f));
    EXPECT_TRUE(HasVertexNear(bend, arcEnd + right * 8.0f, 2e-3f));
    const RoadEnd bendEnd = EndOf(bend.length, RoadBend{5, 0, 0, 30});
    EXPECT_NEAR(glm::distance(bendEnd.position, arcEnd), 0.0f, 1e-3f);
    EXPECT_EQ(bendEnd.heading, 30.0f);
    // An offset eases along the arc's right: the end moves out along the new heading's right.
    EXPECT_NEAR(glm::distance(EndOf(bend.length, RoadBend{0, 0, 4, 30}).position,
                              vec3(arcEnd.x, 0, arcEnd.z) + right * 4.0f),
                0.0f, 1e-3f);

    GapShape gap;
    gap.Rebuild();
    // Nothing inside the hole.
    for (const vec3& p : gap.positions) EXPECT_FALSE(p.z > 11.0f + 1e-3f && p.z < 19.0f - 1e-3f) << p.z;
    ExpectBounds(gap, vec3(-5, -1, 0), vec3(5, 0.2f, 30));

    RampShape ramp;
    ramp.length = 20;
    ramp.width = 10;
    ramp.rise = 4;
    ramp.Rebuild();
    ExpectBounds(ramp, vec3(-5, 0, 0), vec3(5, 4, 20));
    EXPECT_TRUE(HasVertexNear(ramp, vec3(-5, 4, 20)));
}

// The highest vertex of `mesh` at distance `z` along the piece; −1e9 when none is there.
float TopAt(const engine::Mesh& mesh, float z) {
    float top = -1e9f;
    for (const vec3& p : mesh.positions)
        if (std::abs(p.z - z) < 1e-3f) top = std::max(top, p.y);
    return top;
}

// Where two pieces meet, a car crossing from one to the other must not meet the edge of
// either: the collision surfaces sink a little at both ends (the drawn road stays flush), and
// a ramp's collision foot is buried in the road it stands on.
TEST(ShapePlacement, CollisionSurfacesSinkUnderTheJoints) {
    RoadShape road;
    road.curbs = false;
    road.Rebuild();
    const engine::Mesh& solid = road.CollisionMesh();
    for (const float z : {0.0f, road.length}) {
        EXPECT_NEAR(TopAt(road, z), 0.0f, 1e-4f) << z;
        EXPECT_NEAR(TopAt(solid, z), -JointSink, 1e-4f) << z;
    }
    for (const float z : {JointEase, 10.0f, road.length - JointEase}) EXPECT_NEAR(TopAt(solid, z), 0.0f, 1e-4f) << z;
    // A bend's ends sink straight down too, so the next piece meets it at the same depth.
    road.turn = 30;
    road.slope = 5;
    road.Rebuild();
    const RoadEnd end = EndOf(road.length, RoadBend{5, 0, 0, 30});
    const vec3 edge = vec3(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))) * road.width * 0.5f;
    EXPECT_TRUE(HasVertexNear(road.CollisionMesh(), end.position + edge - vec3(0, JointSink, 0), 2e-3f));
    EXPECT_TRUE(HasVertexNear(road, end.position + edge, 2e-3f));

    RampShape ramp;
    ramp.Rebuild();
    EXPECT_NEAR(ramp.GetBounds().min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ramp.CollisionMesh().GetBounds().min.y, -JointSink, 1e-4f);
    EXPECT_NEAR(TopAt(ramp.CollisionMesh(), 0.0f), -JointSink, 1e-4f);
    EXPECT_NEAR(TopAt(ramp.CollisionMesh(), ramp.length), ramp.rise, 1e-4f);
}

TEST(ShapePlacement, CurvedPiecesReachTheirHeights) {
    LoopShape loop;
    loop.Rebuild();
    const float shift = loop.Shift();
    // The loop's top surface is 2 radii up; the deck hangs its thickness outside the circle.
    EXPECT_NEAR(loop.GetBounds().max.y, 2 * loop.radius + loop.thickness, 0.05f);
    EXPECT_NEAR(loop.GetBounds().min.y, -loop.thickness, 1e-3f);
    // Enters at the origin and leaves beside it, both heading +z at y = 0.
    EXPECT_TRUE(HasVertexNear(loop, vec3(-loop.width / 2, 0, 0)));
    EXPECT_TRUE(HasVertexNear(loop, vec3(shift + loop.width / 2, 0, 0), 2e-3f));

    TubeShape tube;
    tube.Rebuild();
    ExpectBounds(tube, vec3(-tube.GetBounds().max.x, -tube.thickness, 0),
                 vec3(tube.GetBounds().max.x, 2 * tube.radius + tube.thickness, tube.length));
    EXPECT_TRUE(HasVertexNear(tube, vec3(0, 0, 0), 1.0f));  // its floor at y = 0 under the axis

    WallRideShape wall;
    wall.Rebuild();
    ExpectBounds(wall, vec3(-4, -0.5f, 0), vec3(4 + 3 + 0.5f, 8, 30));
    wall.side = WallSide::left;
    wall.Rebuild();
    ExpectBounds(wall, vec3(-4 - 3 - 0.5f, -0.5f, 0), vec3(4, 8, 30));

    HalfPipeShape pipe;
    pipe.Rebuild();
    ExpectBounds(pipe, vec3(-3 - 4.5f, -0.5f, 0), vec3(3 + 4.5f, 4, 30));
}

TEST(ShapePlacement, PropsAndTheCarStandOnTheGround) {
    struct Case {
        std::unique_ptr<ShapeMesh> shape;
        vec3 min, max;
    };
    Case cases[] = {
        {std::make_unique<WallShape>(), vec3(-0.25f, 0, 0), vec3(0.25f, 3, 12)},
        {std::make_unique<BarrierShape>(), vec3(-0.4f, 0, 0), vec3(0.4f, 1, 10)},
        {std::make_unique<BlockShape>(), vec3(-1, 0, -1), vec3(1, 2, 1)},
        {std::make_unique<GateShape>(), vec3(-5.6f, 0, -0.3f), vec3(5.6f, 5.9f, 0.3f)},
    };
    for (Case& c : cases) {
        c.shape->Rebuild();
        SCOPED_TRACE(c.shape->TypeName());
        ExpectBounds(*c.shape, c.min, c.max);
    }
    PlatformShape platform;
    platform.Rebuild();
    ExpectBounds(platform, vec3(-6, -1, 0), vec3(6, 0, 12), 0.1f);  // the cracks pull the edge tiles in a little

    CarBodyShape car;
    car.Rebuild();
    EXPECT_NEAR(car.GetBounds().min.y, 0.0f, 1e-4f);  // on its wheels
    EXPECT_NEAR(car.GetBounds().max.z, car.length / 2 + 0.03f, 1e-4f);  // the headlights stand out
    EXPECT_GT(car.collision->GetBounds().min.y, 0.1f);  // the body rides above the ground
}

TEST(ShapePlacement, ALongWallGetsLongerBricks) {
    WallShape wall;
    wall.length = 400;
    wall.brickLength = 0.2f;
    wall.Rebuild();
    EXPECT_LE(wall.VertexCount(), 2000u * 36u);
    ExpectBounds(wall, vec3(-0.25f, 0, 0), vec3(0.25f, 3, 400));
}

TEST(ShapePlacement, BricksAndTilesComeInShades) {
    WallShape wall;
    wall.Rebuild();
    PlatformShape platform;
    platform.Rebuild();
    const engine::Mesh* meshes[] = {&wall, &platform};
    for (const engine::Mesh* mesh : meshes) {
        std::set<std::tuple<int, int, int>> shades;
        for (const engine::Color32& c : mesh->colors) shades.insert({c.r, c.g, c.b});
        EXPECT_GT(shades.size(), 4u);
    }
}

TEST(ShapePlacement, CheckValuesRepairsWhatMakesNoShape) {
    LoopShape loop;
    loop.radius = 0;
    loop.segments = 3;
    engine::FieldProblems problems;
    loop.CheckValues(problems);
    ASSERT_EQ(problems.List().size(), 2u);
    EXPECT_EQ(problems.List()[0].field, "radius");
    EXPECT_EQ(problems.List()[0].message, "expected a radius above 0 m, got 0; using 10");
    EXPECT_EQ(problems.List()[1].field, "segments");
    EXPECT_EQ(loop.radius, 10.0f);
    EXPECT_EQ(loop.segments, 48);

    // Code that builds a shape itself gets the same repairs, as error lines.
    RoadShape road;
    road.length = -3;
    engine::LogCapture log;
    road.Rebuild();
    EXPECT_THAT(log.Errors(),
                ::testing::ElementsAre("RoadShape: length: expected a length above 0 m, got -3; using 20"));
    EXPECT_GT(road.TriangleCount(), 0u);

    // A bend so tight that its inside edge would fold over itself is straightened.
    RoadShape tight;
    tight.width = 16;
    tight.turn = 200;
    log.Clear();
    tight.Rebuild();
    EXPECT_THAT(log.Errors(),
                ::testing::ElementsAre("RoadShape: turn: expected -128 to 128 degrees, got 200; using 0"));
    EXPECT_EQ(tight.turn, 0.0f);
}

}  // namespace
}  // namespace mesh_tools
