#include "mesh_tools/CurvedShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/RoadDeck.h"

namespace mesh_tools {
namespace {

using engine::Color;
using glm::vec2;
using glm::vec3;

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float RailWidth = 0.3f;  // metres

// Points of a circle arc about `center`, from `from` to `to` radians, `segments` faces: the
// first point is at `from`, the last at `to`.
void Arc(Profile& profile, vec2 center, float radius, float from, float to, int segments, const Color& color,
         bool skipFirst = false) {
    for (int k = skipFirst ? 1 : 0; k <= segments; ++k) {
        const float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
        profile.Add(center.x + radius * std::cos(a), center.y + radius * std::sin(a), color);
    }
}

// A straight sweep along +z from z = 0.
void SweepStraight(const Profile& profile, float length) { Prism(profile, Frame{}, length); }

}  // namespace

// ---- half-pipe -----------------------------------------------------------------------------

void HalfPipeShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("radius", radius);
    r.Field("thickness", thickness);
    r.Field("arcSegments", arcSegments);
    r.Field("surface", surface);
    r.Field("shell", shell);
}

void HalfPipeShape::CheckValues(engine::FieldProblems& problems) {
    const HalfPipeShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("radius", radius, d.radius, "a radius");
    check.Positive("thickness", thickness, d.thickness);
    check.Within("arcSegments", arcSegments, 1, 64, d.arcSegments);
}

ShapeBuild HalfPipeShape::Build() const {
    const float half = width / 2.0f, r = radius, t = thickness;
    const int n = arcSegments;
    Profile p;
    p.capColor = shell;
    // Inside, from the left lip down, across the floor and up to the right lip...
    Arc(p, {-half, r}, r, Pi, 1.5f * Pi, n, surface);
    Arc(p, {half, r}, r, -0.5f * Pi, 0.0f, n, surface);
    p.sideColors.back() = shell;  // the right lip's top
    // ...then the outside, back from the right lip under the floor to the left lip.
    Arc(p, {half, r}, r + t, 0.0f, -0.5f * Pi, n, shell);
    Arc(p, {-half, r}, r + t, 1.5f * Pi, Pi, n, shell);
    MeshGenerator::StartNewMesh();
    SweepStraight(p, length);
    return GeneratorShape();
}

// ---- wall-ride strip -----------------------------------------------------------------------

void WallRideShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("height", height);
    r.Field("radius", radius);
    r.Field("thickness", thickness);
    r.Field("side", side);
    r.Field("arcSegments", arcSegments);
    r.Field("surface", surface);
    r.Field("stripe", stripe);
    r.Field("shell", shell);
}

void WallRideShape::CheckValues(engine::FieldProblems& problems) {
    const WallRideShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("radius", radius, d.radius, "a radius");
    check.Within("height", height, radius, 200.0f, std::max(d.height, radius));
    check.Positive("thickness", thickness, d.thickness);
    check.Within("arcSegments", arcSegments, 1, 64, d.arcSegments);
}

ShapeBuild WallRideShape::Build() const {
    const float half = width / 2.0f, r = radius, t = thickness;
    Profile p;
    p.capColor = shell;
    // Drawn for a wall on the right; mirrored for the left.
    p.Add(-half, 0.0f, surface);
    Arc(p, {half, r}, r, -0.5f * Pi, 0.0f, arcSegments, stripe);
    // The wall stands straight above the curve up to `height` (not at all when they are equal);
    // then its top, and down the outside.
    const bool straight = height > r;
    p.sideColors.back() = straight ? surface : shell;
    if (straight)
        p.Add(half + r, height, shell).Add(half + r + t, height, shell);
    else
        p.Add(half + r + t, r, shell);
    Arc(p, {half, r}, r + t, 0.0f, -0.5f * Pi, arcSegments, shell, !straight);
    p.Add(-half, -t, shell);
    if (side == WallSide::left)
        for (vec2& corner : p.corners) corner.x = -corner.x;
    MeshGenerator::StartNewMesh();
    SweepStraight(p, length);
    return GeneratorShape();
}

// ---- loop ----------------------------------------------------------------------------------

void LoopShape::Reflect(engine::Reflector& r) {
    r.Field("radius", radius);
    r.Field("width", width);
    r.Field("thickness", thickness);
    r.Field("railHeight", railHeight);
    r.Field("segments", segments);
    r.Field("colors", colors);
}

void LoopShape::CheckValues(engine::FieldProblems& problems) {
    const LoopShape d;
    ShapeChecks check(problems);
    check.Positive("radius", radius, d.radius, "a radius");
    check.Positive("width", width, d.width);
    check.Positive("thickness", thickness, d.thickness);
    // The deck must fit inside the loop.
    check.Within("thickness", thickness, 0.0f, radius * 0.5f, std::min(d.thickness, radius * 0.5f));
    check.Within("railHeight", railHeight, 0.0f, radius * 0.25f, std::min(d.railHeight, radius * 0.25f));
    check.Within("segments", segments, 8, 512, d.segments);
}

ShapeBuild LoopShape::Build() const {
    RoadDeck deck;
    deck.width = width;
    deck.thickness = thickness;
    deck.curbWidth = railHeight > 0.0f ? RailWidth : 0.0f;
    deck.curbHeight = railHeight;
    deck.centerLine = true;
    deck.road = colors.road;
    deck.side = colors.side;
    deck.curb = colors.curb;
    deck.curbStripe = colors.curbStripe;
    deck.line = colors.line;

    // Around the circle; the exit eases sideways so the loop passes beside its own entry.
    const float shift = Shift();
    std::vector<Frame> frames;
    frames.reserve(static_cast<size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        const float a = 2.0f * Pi * static_cast<float>(k) / static_cast<float>(segments);
        const vec3 origin(shift * (a - std::sin(a)) / (2.0f * Pi), radius * (1.0f - std::cos(a)),
                          radius * std::sin(a));
        const vec3 tangent(shift * (1.0f - std::cos(a)) / (2.0f * Pi), radius * std::sin(a), radius * std::cos(a));
        const vec3 inwards(0.0f, std::cos(a), -std::sin(a));
        frames.push_back(FrameFacing(origin, tangent, inwards));
    }
    MeshGenerator::StartNewMesh();
    SweepProfile(DeckProfile(deck), frames, DeckStripes(deck));
    return GeneratorShape();
}

// ---- tube ----------------------------------------------------------------------------------

void TubeShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("radius", radius);
    r.Field("thickness", thickness);
    r.Field("sides", sides);
    r.Field("inside", inside);
    r.Field("stripe", stripe);
    r.Field("outside", outside);
}

void TubeShape::CheckValues(engine::FieldProblems& problems) {
    const TubeShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("radius", radius, d.radius, "a radius");
    check.Positive("thickness", thickness, d.thickness);
    check.Within("sides", sides, 6, 64, d.sides);
}

ShapeBuild TubeShape::Build() const {
    // One wedge per face, each its own closed prism: a flat face at the bottom, the axis at
    // y = radius. Corner radii so that the faces (not the corners) lie at radius and radius + t.
    const float step = 2.0f * Pi / static_cast<float>(sides);
    const float corner = 1.0f / std::cos(step / 2.0f);
    const float inner = radius * corner, outer = (radius + thickness) * corner;
    const vec2 axis(0.0f, radius);
    auto at = [&](float r, int i) {
        const float a = -0.5f * Pi - step / 2.0f + step * static_cast<float>(i);
        return axis + vec2(std::cos(a), std::sin(a)) * r;
    };
    MeshGenerator::StartNewMesh();
    for (int i = 0; i < sides; ++i) {
        const int next = (i + 1) % sides;  // the last wedge meets the first exactly
        const vec2 i0 = at(inner, i), i1 = at(inner, next), o0 = at(outer, i), o1 = at(outer, next);
        Profile wedge;
        wedge.capColor = outside;
        wedge.Add(i0.x, i0.y, i % 2 == 0 ? inside : stripe)
            .Add(i1.x, i1.y, outside)
            .Add(o1.x, o1.y, outside)
            .Add(o0.x, o0.y, outside);
        SweepStraight(wedge, length);
    }
    return GeneratorShape();
}

}  // namespace mesh_tools
