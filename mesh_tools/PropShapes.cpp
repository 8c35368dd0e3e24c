/*
 * Turns the fields of five prop shapes (wall, barrier, block, platform, gate) into render meshes,
 * with a plain box for collision where the shape builds one here. Each shape lists its fields,
 * checks their ranges, and then derives whole counts and geometry from them in Build. The wall and
 * platform go through MeshBuilder and are coloured afterwards by vertex position, the block is
 * made of outlined MeshGenerator quads, and the barrier and gate sweep a profile and end in
 * GeneratorShape. Each Build opens a new mesh before adding anything.
 */
#include "mesh_tools/PropShapes.h"

#include <algorithm>
#include <cmath>

#include "mesh_tools/ColorBytes.h"
#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/MeshBuilder.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/MeshNormals.h"
#include "mesh_tools/RoadDeck.h"

namespace mesh_tools {
namespace {

using engine::Color;
using glm::vec2;
using glm::vec3;

constexpr int MaxBricks = 2000;
constexpr int MaxTiles = 1024;

// A shade in 0..1 for a tile or brick, the same for the same place every time.
float Shade(int column, int row, int32_t seed) {
    const vec2 at(static_cast<float>(column), static_cast<float>(row));
    // Taking at.x off leaves only the random displacement, so the shade does not grow with the
    // column; a displacement of −0.5 gives 0 and one of 0.5 gives 1.
    return MeshBuilder::RamdomizeVector(at, 0.5f, 0.5f, seed).x - at.x + 0.5f;
}

// Paints each run of `pointsEach` vertices of a MeshBuilder mesh in its own colour.
void PaintRuns(engine::Mesh& mesh, size_t pointsEach, const std::vector<Color>& colors) {
    mesh.colors.resize(mesh.positions.size());
    // Needs one colour for each run, in the order the runs were added: with 36 points each,
    // vertices 0 to 35 take colors[0] and 36 to 71 take colors[1].
    for (size_t i = 0; i < mesh.positions.size(); ++i) mesh.colors[i] = ToBytes(colors[i / pointsEach]);
}

}  // namespace

// ---- wall ----------------------------------------------------------------------------------

void WallShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("height", height);
    r.Field("thickness", thickness);
    r.Field("brickLength", brickLength);
    r.Field("brickHeight", brickHeight);
    r.Field("color", color);
    r.Field("color2", color2);
}

void WallShape::CheckValues(engine::FieldProblems& problems) {
    const WallShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("height", height, d.height, "a height");
    check.Positive("thickness", thickness, d.thickness);
    // Build divides by both brick sizes, so their ranges start above zero.
    check.Within("brickLength", brickLength, 0.1f, 20.0f, d.brickLength);
    check.Within("brickHeight", brickHeight, 0.05f, 10.0f, d.brickHeight);
}

ShapeBuild WallShape::Build() const {
    int rows = std::max(1, static_cast<int>(std::lround(height / brickHeight)));
    int columns = std::max(1, static_cast<int>(std::lround(length / brickLength)));
    // Every other row has one brick more (two halves at its ends).
    rows = std::min(rows, MaxBricks / 2);
    // An offset row holds columns + 1 bricks, hence the − 1: rows × (columns + 1) stays within
    // MaxBricks. At the limit of 1000 rows this leaves 2000 / 1000 − 1 = 1 column.
    columns = std::clamp(columns, 1, MaxBricks / rows - 1);
    // Bricks are stretched to fill the wall exactly: a height of 3 with bricks of 0.8 gives 3.75,
    // rounded to 4 rows of 0.75.
    const float bh = height / static_cast<float>(rows), bl = length / static_cast<float>(columns);

    MeshBuilder::StartNewMesh();
    std::vector<Color> shades;
    for (int row = 0; row < rows; ++row) {
        // Running bond: every other row starts and ends with half a brick.
        const bool offset = row % 2 == 1 && columns > 1;
        const int count = offset ? columns + 1 : columns;
        for (int c = 0; c < count; ++c) {
            // With 4 columns of length 1, an offset row starts at −0.5 and ends at 4.5; the clamps
            // below cut its first brick to 0–0.5 and its last to 3.5–4.
            float z0 = offset ? (static_cast<float>(c) - 0.5f) * bl : static_cast<float>(c) * bl;
            float z1 = z0 + bl;
            z0 = std::max(z0, 0.0f);
            z1 = std::min(z1, length);
            MeshBuilder::AddCube(vec3(0.0f, (static_cast<float>(row) + 0.5f) * bh, (z0 + z1) / 2.0f), thickness, bh,
                                 z1 - z0);
            // Pushed once for each cube and in the same order, because PaintRuns finds a brick's
            // colour by position alone.
            shades.push_back(Mix(color, color2, Shade(c, row, 17)));
        }
    }
    ShapeBuild built;
    built.render = MeshBuilder::BuildCurrentMesh();
    PaintRuns(*built.render, 36, shades);
    // One box covers all bricks: centred on x = 0, but starting at 0 in y and z, as the bricks do.
    built.collision = BoxCollision(vec3(-thickness / 2.0f, 0.0f, 0.0f), vec3(thickness / 2.0f, height, length));
    return built;
}

// ---- barrier -------------------------------------------------------------------------------

void BarrierShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("height", height);
    r.Field("baseWidth", baseWidth);
    r.Field("topWidth", topWidth);
    r.Field("stripeLength", stripeLength);
    r.Field("turn", turn);
    r.Field("color", color);
    r.Field("stripe", stripe);
}

void BarrierShape::CheckValues(engine::FieldProblems& problems) {
    const BarrierShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("height", height, d.height, "a height");
    check.Positive("baseWidth", baseWidth, d.baseWidth);
    // baseWidth is checked first because it is the upper limit here. The default is cut to it as
    // well, so a base narrower than the default top gets a fallback no wider than itself.
    check.Within("topWidth", topWidth, 0.01f, baseWidth, std::min(d.topWidth, baseWidth));
    check.Within("stripeLength", stripeLength, 0.1f, 100.0f, d.stripeLength);
    CheckTurn(check, turn, length, baseWidth);
}

ShapeBuild BarrierShape::Build() const {
    // The shoulder lies 30% of the way from the top's half-width to the base's: a base of 0.6 and
    // a top of 0.2 give 0.1 + 0.2 × 0.3 = 0.16.
    const float b = baseWidth / 2.0f, t = topWidth / 2.0f, shoulder = t + (b - t) * 0.3f;
    Profile p;
    p.capColor = color;
    // The points run clockwise with x right and y up: up the left side, across the top and down
    // the right. The two sides mirror each other, so a change to one needs the same change to the
    // other.
    p.Add(-b, 0.0f, color).Add(-b, 0.12f * height, color).Add(-shoulder, 0.35f * height, color);
    p.Add(-t, height, color).Add(t, height, color).Add(shoulder, 0.35f * height, color);
    p.Add(b, 0.12f * height, color).Add(b, 0.0f, color);
    // A length of 10 with stripes of 1.5 gives 6.67, so 7 bands. The lower limit keeps one band
    // when the barrier is shorter than half a stripe.
    const int bands = std::clamp(static_cast<int>(std::lround(length / stripeLength)), 1, 1000);
    const Color a = color, s = stripe;
    MeshGenerator::StartNewMesh();
    RoadBend bend;
    bend.turn = turn;
    SweepProfile(p, RoadPath(length, bend, bands), [a, s](size_t band, std::vector<Color>& colors) {
        std::fill(colors.begin(), colors.end(), band % 2 == 0 ? a : s);
    });
    return GeneratorShape();
}

// ---- block ---------------------------------------------------------------------------------

void BlockShape::Reflect(engine::Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
    r.Field("depth", depth);
    r.Field("outlineWidth", outlineWidth);
    r.Field("color", color);
    r.Field("outlineColor", outlineColor);
}

void BlockShape::CheckValues(engine::FieldProblems& problems) {
    const BlockShape d;
    ShapeChecks check(problems);
    check.Positive("width", width, d.width);
    check.Positive("height", height, d.height, "a height");
    check.Positive("depth", depth, d.depth);
    const float smallest = std::min({width, height, depth});
    // Outlines on two opposite sides take at most 90% of the shortest edge, so a centre is left:
    // an edge of 1 allows 0.45 on each side and keeps 0.1.
    check.Within("outlineWidth", outlineWidth, 0.0f, smallest * 0.45f, std::min(d.outlineWidth, smallest * 0.45f));
}

ShapeBuild BlockShape::Build() const {
    // Corners are sums of one vector from each axis. The block stands on y = 0 and is centred in x
    // and z.
    const vec3 L(-width / 2, 0, 0), R(width / 2, 0, 0), U(0, height, 0), D(0, 0, 0);
    const vec3 F(0, 0, depth / 2), B(0, 0, -depth / 2);
    const Color middle = Mix(color, outlineColor, 0.35f);
    const vec3 none(0.0f);
    auto face = [&](const vec3& a, const vec3& b, const vec3& c, const vec3& d) {
        MeshGenerator::AddOutlineQuad(a, b, c, d, none, none, none, none, color, middle, outlineColor, outlineWidth);
    };
    MeshGenerator::StartNewMesh();
    // Corner order decides which way a face looks, and the normals computed later follow it. Here
    // the edges (width, 0, 0) and (width, −height, 0) cross to (0, 0, −width × height), which
    // points out of the back.
    face(L + U + B, R + U + B, R + D + B, L + D + B);  // back
    face(L + D + F, R + D + F, R + U + F, L + U + F);  // front
    face(L + U + F, L + U + B, L + D + B, L + D + F);  // left
    face(R + U + B, R + U + F, R + D + F, R + D + B);  // right
    face(L + U + F, R + U + F, R + U + B, L + U + B);  // top
    face(L + D + F, L + D + B, R + D + B, R + D + F);  // bottom
    ShapeBuild built;
    // Outlined quads carry no normals: every face is flat, so the faces give them.
    built.render = MeshGenerator::BuildMesh();
    RecalculateNormals(*built.render);
    built.collision = BoxCollision(L + D + B, R + U + F);
    return built;
}

// ---- platform ------------------------------------------------------------------------------

void PlatformShape::Reflect(engine::Reflector& r) {
    r.Field("width", width);
    r.Field("depth", depth);
    r.Field("thickness", thickness);
    r.Field("cellSize", cellSize);
    r.Field("crack", crack);
    r.Field("color", color);
    r.Field("color2", color2);
    r.Field("sides", sides);
}

void PlatformShape::CheckValues(engine::FieldProblems& problems) {
    const PlatformShape d;
    ShapeChecks check(problems);
    check.Positive("width", width, d.width);
    check.Positive("depth", depth, d.depth);
    check.Positive("thickness", thickness, d.thickness);
    check.Positive("cellSize", cellSize, d.cellSize);
    // The limit depends on cellSize, so that field has to be checked before this one.
    check.Within("crack", crack, 0.0f, cellSize * 0.2f, std::min(d.crack, cellSize * 0.2f));
}

ShapeBuild PlatformShape::Build() const {
    int across = std::max(1, static_cast<int>(std::lround(width / cellSize)));
    int along = std::max(1, static_cast<int>(std::lround(depth / cellSize)));
    across = std::min(across, 32);
    // The tile total stays within MaxTiles while a narrow platform may have more rows: 32 across
    // allows 32 along, 4 across allows 256.
    along = std::clamp(along, 1, MaxTiles / across);
    const float cw = width / static_cast<float>(across), cd = depth / static_cast<float>(along);

    MeshBuilder::StartNewMesh();
    std::vector<Color> shades;
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // Tiles are centred in x but start at z = 0: a width of 6 in 3 tiles puts their left
            // edges at −3, −1 and 1.
            const float x0 = -width / 2 + cw * static_cast<float>(i), z0 = cd * static_cast<float>(j);
            // Corners in this order face up, so the slab hangs `thickness` below the top.
            MeshBuilder::AddQuadWithWidth(vec3(x0, 0, z0), vec3(x0, 0, z0 + cd), vec3(x0 + cw, 0, z0 + cd),
                                          vec3(x0 + cw, 0, z0), thickness, crack, crack);
            shades.push_back(Mix(color, color2, Shade(i, j, 29)));
        }
    }
    ShapeBuild built;
    built.render = MeshBuilder::BuildCurrentMesh();
    // 36 points a tile: its top face (the first) in its shade, the rest in the side colour.
    engine::Mesh& mesh = *built.render;
    mesh.colors.resize(mesh.positions.size());
    // Vertex 40, for example, has 40 / 36 = 1 and 40 % 36 = 4, so it lies on the top of the second
    // tile and takes shades[1].
    for (size_t v = 0; v < mesh.positions.size(); ++v)
        mesh.colors[v] = ToBytes(v % 36 < 6 ? shades[v / 36] : sides);
    // The walking surface is one flat top at y = 0, whatever the crack width.
    built.collision = BoxCollision(vec3(-width / 2, -thickness, 0.0f), vec3(width / 2, 0.0f, depth));
    return built;
}

// ---- gate ----------------------------------------------------------------------------------

void GateShape::Reflect(engine::Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
    r.Field("post", post);
    r.Field("frame", frame);
    r.Field("beam", beam);
    r.Field("beamStripe", beamStripe);
}

void GateShape::CheckValues(engine::FieldProblems& problems) {
    const GateShape d;
    ShapeChecks check(problems);
    check.Positive("width", width, d.width);
    check.Positive("height", height, d.height, "a height");
    check.Positive("post", post, d.post, "a thickness");
}

ShapeBuild GateShape::Build() const {
    // The width is the clear opening, with the posts outside it: a width of 4 and posts of 0.5 put
    // them at −2.5 to −2 and 2 to 2.5, a span of 5.
    const float half = width / 2.0f, p = post, z = p / 2.0f;
    MeshGenerator::StartNewMesh();
    Box(vec3(-half - p, 0, -z), vec3(-half, height, z), frame);
    Box(vec3(half, 0, -z), vec3(half + p, height, z), frame);
    // The beam, swept across in bands a metre long.
    const float span = width + 2.0f * p;
    const int bands = std::clamp(static_cast<int>(std::lround(span)), 1, 1000);
    std::vector<Frame> frames;
    // Bands lie between frames, so there is one frame more than bands: 5 bands need 6 frames, the
    // first and last at the posts' outer sides.
    for (int k = 0; k <= bands; ++k) {
        const float x = -half - p + span * static_cast<float>(k) / static_cast<float>(bands);
        frames.push_back(FrameFacing(vec3(x, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)));
    }
    // Sweeping along +x puts the profile's x along −z.
    Profile beamProfile = RectangleProfile(-z, z, height, height + 1.5f * p, beam, frame);
    const Color a = beam, s = beamStripe;
    SweepProfile(beamProfile, frames, [a, s](size_t band, std::vector<Color>& colors) {
        std::fill(colors.begin(), colors.end(), band % 2 == 0 ? a : s);
    });
    // Posts and beam were added to the same open mesh, so this comes only after the sweep.
    return GeneratorShape();
}

}  // namespace mesh_tools
