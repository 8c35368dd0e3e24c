// The deck every road-like shape shares (road segments, gaps, loops): a slab with its driving
// surface at y = 0, optional striped curbs along both edges and a dashed centre line, and the
// path such a deck follows.
#pragma once

#include <vector>

#include "engine/core/Color.h"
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

// Frames of a road piece `length` long, in `segments` bands: it falls `slope` degrees (positive
// runs downhill), eases `offset` metres to the side (+x) with level ends, and rolls up to `bank`
// degrees at its middle (positive raises its right edge), level again at both ends.
std::vector<Frame> RoadPath(float length, float slope, float bank, float offset, int segments);

// The number of bands of an automatic road: one per 2 m, at least one.
int AutomaticBands(float length);

}  // namespace mesh_tools
