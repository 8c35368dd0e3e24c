/*
 * Turns the settings of the road, gap and ramp pieces into a render mesh and a collision mesh.
 * CheckValues first replaces unusable settings in place, and Build then relies on them, dividing
 * by lengths without testing again. Build lays out a cross-section and sweeps it along frames or
 * straight across the width. The sweeps write into the mesh MeshGenerator currently has open, so
 * each mesh needs StartNewMesh before its sweeps and BuildMesh after them.
 */
#include "mesh_tools/RoadShapes.h"

#include <algorithm>
#include <cmath>

#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/RoadDeck.h"

namespace mesh_tools {
namespace {

using glm::vec3;

// With `curbs` off, both curb sizes become 0, which is how the deck's outline knows to leave the
// curb corners out; the piece's own settings stay as they were.
RoadDeck Deck(float width, float thickness, bool curbs, float curbWidth, float curbHeight, bool centerLine,
              const RoadPaint& paint) {
    RoadDeck deck;
    deck.width = width;
    deck.thickness = thickness;
    deck.curbWidth = curbs ? curbWidth : 0.0f;
    deck.curbHeight = curbs ? curbHeight : 0.0f;
    deck.centerLine = centerLine;
    deck.road = paint.road;
    deck.side = paint.side;
    deck.curb = paint.curb;
    deck.curbStripe = paint.curbStripe;
    deck.line = paint.line;
    return deck;
}

// Needs a `width` that is already checked, since the curb limit is a share of it. The fallback is
// capped by the same limit: on a road 1 m wide the most is 0.45 m, so a default of 0.6 m falls
// back to 0.45 m.
void CheckCurbs(ShapeChecks& check, float& width, float& curbWidth, float& curbHeight, float defaultCurbWidth,
                float defaultCurbHeight) {
    check.Within("curbWidth", curbWidth, 0.0f, width * 0.45f, std::min(defaultCurbWidth, width * 0.45f));
    check.Within("curbHeight", curbHeight, 0.0f, 2.0f, defaultCurbHeight);
}

}  // namespace

// ---- road ----------------------------------------------------------------------------------

void RoadShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("thickness", thickness);
    r.Field("slope", slope);
    r.Field("bank", bank);
    r.Field("offset", offset);
    r.Field("turn", turn);
    r.Field("curbs", curbs);
    r.Field("curbWidth", curbWidth);
    r.Field("curbHeight", curbHeight);
    r.Field("centerLine", centerLine);
    r.Field("segments", segments);
    r.Field("colors", colors);
}

void RoadShape::CheckValues(engine::FieldProblems& problems) {
    // A default-constructed shape supplies the fallbacks, so the defaults are written only in the
    // header.
    const RoadShape d;
    ShapeChecks check(problems);
    // Length and width go first because the ranges of offset, turn and curb width are computed
    // from them, and a bad value has been replaced by then.
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("thickness", thickness, d.thickness);
    check.Within("slope", slope, -60.0f, 60.0f, d.slope, "degrees");
    check.Within("bank", bank, -80.0f, 80.0f, d.bank, "degrees");
    check.Within("offset", offset, -length, length, d.offset);
    CheckTurn(check, turn, length, width);
    CheckCurbs(check, width, curbWidth, curbHeight, d.curbWidth, d.curbHeight);
    check.Within("segments", segments, 0, 1000, d.segments);
}

ShapeBuild RoadShape::Build() const {
    // Bands set both the length of a curb stripe and how finely a bend is cut. With 0 segments a
    // 20 m road gets 10 bands, and a very short one still gets 1.
    const int bands = segments > 0 ? segments : AutomaticBands(length);
    const RoadDeck deck = Deck(width, thickness, curbs, curbWidth, curbHeight, centerLine, colors);
    MeshGenerator::StartNewMesh();
    const RoadBend bend{slope, bank, offset, turn};
    SweepProfile(DeckProfile(deck), RoadPath(length, bend, bands), DeckStripes(deck));
    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    // Collision needs a sweep of its own because its frames differ: extra ones near the ends, and
    // both end frames lowered by JointSink. It uses the same band count, so it bends like the
    // render mesh, and passes no stripes because they only change colours.
    MeshGenerator::StartNewMesh();
    SweepProfile(DeckProfile(deck), RoadCollisionPath(length, bend, bands));
    built.collision = WeldedCollisionMesh(*MeshGenerator::BuildMesh());
    return built;
}

// ---- gap -----------------------------------------------------------------------------------

void GapShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("thickness", thickness);
    r.Field("gap", gap);
    r.Field("curbs", curbs);
    r.Field("curbWidth", curbWidth);
    r.Field("curbHeight", curbHeight);
    r.Field("colors", colors);
}

void GapShape::CheckValues(engine::FieldProblems& problems) {
    const GapShape d;
    ShapeChecks check(problems);
    // The gap's range depends on this length. At 10 m the gap may reach 9 m, and a bad one falls
    // back to 5 m, as the default 8 m is more than half the length.
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("thickness", thickness, d.thickness);
    // Some road must stay on both sides of the hole.
    check.Within("gap", gap, 0.0f, length * 0.9f, std::min(d.gap, length * 0.5f));
    CheckCurbs(check, width, curbWidth, curbHeight, d.curbWidth, d.curbHeight);
}

ShapeBuild GapShape::Build() const {
    const RoadDeck deck = Deck(width, thickness, curbs, curbWidth, curbHeight, false, colors);
    // Length 30 with gap 8 leaves two pieces of 11 m: the first ends at z = 11, the second runs
    // from z = 19 to 30.
    const float piece = (length - gap) / 2.0f;
    const int bands = AutomaticBands(piece);
    MeshGenerator::StartNewMesh();
    std::vector<Frame> before = RoadPath(piece, RoadBend{}, bands);
    SweepProfile(DeckProfile(deck), before, DeckStripes(deck));
    // The pieces are straight and level, so a shift along z is enough to place the second. Its
    // stripes start over at band 0, matching the first piece.
    std::vector<Frame> after = before;
    for (Frame& frame : after) frame.origin.z += piece + gap;
    SweepProfile(DeckProfile(deck), after, DeckStripes(deck));
    // Both sweeps went into one open mesh, so this yields a single render mesh and welds the
    // collision from it.
    return GeneratorShape();
}

// ---- ramp ----------------------------------------------------------------------------------

void RampShape::Reflect(engine::Reflector& r) {
    r.Field("length", length);
    r.Field("width", width);
    r.Field("rise", rise);
    r.Field("top", top);
    r.Field("lip", lip);
    r.Field("sides", sides);
}

void RampShape::CheckValues(engine::FieldProblems& problems) {
    const RampShape d;
    ShapeChecks check(problems);
    check.Positive("length", length, d.length);
    check.Positive("width", width, d.width);
    check.Positive("rise", rise, d.rise, "a height");
}

ShapeBuild RampShape::Build() const {
    // The side view (z, y) swept across the width. Sweeping along +x puts the profile's own x
    // along −z, so the view is written with z negated.
    const float lipLength = std::min(1.0f, length * 0.25f);
    // The lip band starts on the straight line from foot to lip, so the slope has no kink. With
    // length 8 and rise 2.5 it starts 7 m along at height 2.1875; a 2 m ramp gets a band of 0.5 m.
    const float lipStart = length - lipLength;
    const float lipRise = rise * lipStart / length;
    Profile profile;
    profile.Add(0.0f, 0.0f, top)                  // the foot
        .Add(-lipStart, lipRise, lip)             // where the lip band starts
        .Add(-length, rise, sides)                // the lip
        .Add(-length, 0.0f, sides);               // under the lip, back along the ground
    profile.capColor = sides;
    // Starting half a width to the left and sweeping `width` along +x centres the ramp on x = 0.
    const Frame across = FrameFacing(vec3(-width / 2.0f, 0.0f, 0.0f), vec3(1.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    MeshGenerator::StartNewMesh();
    Prism(profile, across, width);
    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    // The collision ramp reaches a few centimetres into the ground it stands on, so its foot
    // is buried: a car meets the slope itself, never the foot's edge.
    Profile solid;
    // Three corners are enough, as the lip band only adds a colour. The slope still ends at the
    // full rise, so it lies 3 cm under the visible one at the foot and meets it at the lip.
    solid.Add(0.0f, -JointSink, top).Add(-length, rise, sides).Add(-length, -JointSink, sides);
    MeshGenerator::StartNewMesh();
    Prism(solid, across, width);
    built.collision = WeldedCollisionMesh(*MeshGenerator::BuildMesh());
    return built;
}

}  // namespace mesh_tools
