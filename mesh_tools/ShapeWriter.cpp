/*
 * Builds closed solids by carrying a flat cross-section through a row of frames. Box and AcrossX
 * set up a start frame for Prism, which hands two frames to SweepProfile, where all the drawing
 * happens: the start cap, one band per pair of neighbouring frames, then the end cap. Nothing is
 * returned; the points and triangles go through the brush and MeshGenerator's static calls, so the
 * caller collects the result there.
 */
#include "mesh_tools/ShapeWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/MeshGeneratorBrush.h"
#include "mesh_tools/PolygonTriangulation.h"

namespace mesh_tools {
namespace {

using engine::Color;
using glm::vec2;
using glm::vec3;

// One end cap: the profile's triangles at `points`, facing `facing`.
void Cap(const std::vector<std::array<int, 3>>& triangles, const std::vector<vec3>& points, const vec3& facing,
         const Color& color) {
    for (const auto& t : triangles) {
        const vec3& a = points[t[0]];
        vec3 b = points[t[1]], c = points[t[2]];
        // The triangulation's winding needn't match the cap's direction: a normal pointing against
        // `facing` is turned round by swapping two corners, so one triangle list serves both ends.
        if (glm::dot(glm::cross(b - a, c - a), facing) < 0.0f) std::swap(b, c);
        MeshGenerator::AddPoint(a, vec2(0.0f), color, facing);
        MeshGenerator::AddPoint(b, vec2(0.0f), color, facing);
        MeshGenerator::AddPoint(c, vec2(0.0f), color, facing);
        MeshGenerator::AddTriangle(false);
    }
}

}  // namespace

void SweepProfile(const Profile& profile, std::span<const Frame> frames, const Recolor& recolor) {
    const size_t n = profile.corners.size();
    // Rejected input draws nothing at all. The code below counts on this: it reads frames[0] and
    // frames.back(), and indexes the colours by side.
    if (n < 3 || frames.size() < 2 || profile.sideColors.size() != n) {
        engine::Log::Error("SweepProfile: needs three corners with a colour each and two frames");
        return;
    }
    // The brush's bands face outwards for corners running clockwise: reverse the others.
    // callerSide[i] is the profile's own index of brush side i, for the colours.
    std::vector<vec2> corners = profile.corners;
    std::vector<size_t> callerSide(n);
    const bool reversed = SignedArea2(corners) > 0.0f;
    // After the reversal, side i joins old corners n-1-i and n-2-i, which is old side n-2-i,
    // wrapped. With four corners, sides 0, 1, 2, 3 take colours 2, 1, 0, 3. Adding 2n rather than
    // n keeps the unsigned sum from going below zero at the last side.
    for (size_t i = 0; i < n; ++i) callerSide[i] = reversed ? (2 * n - 2 - i) % n : i;
    if (reversed) std::reverse(corners.begin(), corners.end());

    // A working copy in the profile's own side order: `recolor` leaves the profile untouched, and
    // what it changes stays in force for later bands until changed again.
    std::vector<Color> colors = profile.sideColors;
    MeshGeneratorBrush brush(true, frames[0].Forward());
    float u = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const vec2 a = corners[i], b = corners[(i + 1) % n];
        const vec2 d = b - a;
        const float length = glm::length(d);
        // The left of the walking direction is outwards on a clockwise outline: a left edge going
        // up, d = (0, 2), gives (-1, 0). Two equal corners have no direction, so their side takes
        // plain up instead of dividing by zero.
        const vec3 local = length > 0.0f ? vec3(-d.y, d.x, 0.0f) / length : vec3(0.0f, 1.0f, 0.0f);
        const vec3 normal = frames[0].rotation * local;
        const Color& color = colors[callerSide[i]];
        // Each side has its own two points: a hard edge at every corner.
        brush.AddPoint(frames[0].Place(a), vec2(u, 0.0f), color, normal);
        // Texture u is the distance walked round the outline, so a side starts at the value where
        // the one before it ended.
        u += length;
        brush.AddPoint(frames[0].Place(b), vec2(u, 0.0f), color, normal);
    }

    const auto triangles = TriangulatePolygon(corners);
    std::vector<vec3> points(n);
    for (size_t i = 0; i < n; ++i) points[i] = frames[0].Place(corners[i]);
    Cap(triangles, points, -frames[0].Forward(), profile.capColor);

    for (size_t k = 1; k < frames.size(); ++k) {
        const Frame& from = frames[k - 1];
        const Frame& to = frames[k];
        // The brush keeps its place between bands, so each step applies only the difference
        // between two frames: the turn about the old origin first, then the shift to the new one.
        // Moving first would put the pivot in the wrong place.
        brush.Rotate(to.rotation * glm::inverse(from.rotation), from.origin);
        brush.Move(to.origin - from.origin);
        if (recolor) {
            recolor(k - 1, colors);
            for (size_t i = 0; i < n; ++i) {
                // Side i owns brush points 2i and 2i + 1, in the order they were added above.
                brush.SetPointColor(2 * i, colors[callerSide[i]]);
                brush.SetPointColor(2 * i + 1, colors[callerSide[i]]);
            }
        }
        brush.AddMeshSegment();
    }

    // The end cap on the brush's own points, so that it meets the last band exactly.
    for (size_t i = 0; i < n; ++i) points[i] = brush.Points()[2 * i].Position;
    Cap(triangles, points, frames.back().Forward(), profile.capColor);
}

void Prism(const Profile& profile, const Frame& start, float length, const Recolor& recolor) {
    // Both frames share one rotation, so there is a single band and `recolor` is called once, with
    // band 0. The length must be positive for the caps to face outwards.
    const Frame frames[2] = {start, Frame{start.origin + start.Forward() * length, start.rotation}};
    SweepProfile(profile, frames, recolor);
}

void AcrossX(const Profile& profile, float x0, float x1, const vec3& offset) {
    // Facing +x with y up, the profile's x axis points along -z: a corner at x = 2 lands at z = -2
    // before `offset`. Needs x0 < x1, as the length is their difference.
    Prism(profile, FrameFacing(offset + vec3(x0, 0.0f, 0.0f), vec3(1, 0, 0), vec3(0, 1, 0)), x1 - x0);
}

void Box(const vec3& min, const vec3& max, const Color& sides, const Color& caps) {
    // The profile already holds the box's real x and y, so the frame only supplies the starting z.
    Prism(RectangleProfile(min.x, max.x, min.y, max.y, sides, caps), Frame{vec3(0.0f, 0.0f, min.z)}, max.z - min.z);
}

Profile RectangleProfile(float xMin, float xMax, float yMin, float yMax, const Color& sides, const Color& caps) {
    Profile profile;
    // Clockwise from the bottom left, the order the brush wants, so SweepProfile keeps it as it
    // is.
    profile.Add(xMin, yMin, sides).Add(xMin, yMax, sides).Add(xMax, yMax, sides).Add(xMax, yMin, sides);
    profile.capColor = caps;
    return profile;
}

Profile PolygonProfile(int sides, float radius, const Color& sideColor, const Color& capColor) {
    Profile profile;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    // Half a step back from straight down puts corners 0 and 1 level, making side 0 the flat
    // bottom. For four sides the corners fall at -135, -45, 45 and 135 degrees. The radius reaches
    // the corners, so that bottom lies only about 0.71 radius below the centre.
    const float start = -std::numbers::pi_v<float> / 2.0f - step / 2.0f;
    for (int i = 0; i < sides; ++i) {
        const float angle = start + step * static_cast<float>(i);
        profile.Add(radius * std::cos(angle), radius * std::sin(angle), sideColor);
    }
    profile.capColor = capColor;
    return profile;
}

Frame FrameFacing(const vec3& origin, const vec3& forward, const vec3& up) {
    return Frame{origin, engine::Transform::LookRotation(forward, up)};
}

}  // namespace mesh_tools
