// The deck every road-like shape shares (road segments, gaps, loops): a slab with its driving
// surface at y = 0, optional striped curbs along both edges and a dashed centre line, and the
// path such a deck follows.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "mesh_tools/ShapeMesh.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {

struct RoadDeck {
    float width = 10.0f;
    float thickness = 1.0f;
    float curbWidth = 0.0f;   // 0: no curbs
    float curbHeight = 0.0f;
    bool centerLine = false;
    engine::Color road, side, curb, curbStripe, line;
};

// The deck's cross-section and its stripes: curbs alternate colours band by band, the centre
// line is painted on every other band.
Profile DeckProfile(const RoadDeck& deck);
Recolor DeckStripes(const RoadDeck& deck);

// The bends and tilts of a road-like piece (all zero: straight and level along +z).
struct RoadBend {
    float slope = 0.0f;   // degrees it falls, positive downhill
    float bank = 0.0f;    // degrees it rolls at its middle, positive raises its right edge
    float offset = 0.0f;  // metres it eases to the right (+x) by its end, leaving and arriving straight
    float turn = 0.0f;    // degrees it turns by its end, positive to the right, on one arc
};

// Frames of a road piece `length` metres long (along its centre line, seen from above), in
// `segments` bands. It turns on an arc of radius length / turn (in radians), eases sideways
// along the arc's right with level ends, falls evenly with its length, and rolls only in its
// middle, so it meets straight pieces and arcs level at both ends.
std::vector<Frame> RoadPath(float length, const RoadBend& bend, int segments);

// The collision twin's path of the same piece: the same frames, plus one `JointEase` metres
// from each end, and both end frames lowered by `JointSink`. Where two pieces meet, their
// driving surfaces then dip a few centimetres under the joint, so a flat-bottomed car crossing
// from one to the next is carried by both surfaces and never meets the edges of either.
inline constexpr float JointSink = 0.03f;  // metres
inline constexpr float JointEase = 0.75f;  // metres
std::vector<Frame> RoadCollisionPath(float length, const RoadBend& bend, int segments);

// Where a road piece ends and which way it then heads (rotation about y, degrees).
struct RoadEnd {
    glm::vec3 position{0.0f};
    float heading = 0.0f;
};
RoadEnd EndOf(float length, const RoadBend& bend);

// Checks a turn of a piece `length` long and `width` wide: its arc keeps a radius above its
// half-width, so the inside edge does not fold over itself.
void CheckTurn(ShapeChecks& check, float& turn, float length, float width);

// The number of bands of an automatic road: one per 2 m, at least one.
int AutomaticBands(float length);

}  // namespace mesh_tools
