// The course's road pieces: a road segment, a road with a gap to jump, and a ramp. Each runs
// along +z from its origin, centred on x = 0, its driving surface starting at y = 0.
//   {"shape": "road", "length": 40, "slope": 5, "offset": 6}
//   {"shape": "road", "length": 57.6, "turn": -30}   a 30 degree bend to the left, radius 110 m
//   {"shape": "gap", "length": 30, "gap": 8}
//   {"shape": "ramp", "length": 8, "width": 8, "rise": 2.5}
#pragma once

#include "engine/core/Reflector.h"
#include "mesh_tools/ShapeMesh.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {

// Colours of a road deck, shared by the pieces cars drive on.
struct RoadPaint {
    static constexpr std::string_view StaticTypeName = "RoadPaint";
    engine::Color road = Hex(0x4A4E5A);
    engine::Color side = Hex(0x6B5A4E);
    engine::Color curb = Hex(0xE8413C);
    engine::Color curbStripe = Hex(0xF4F4F4);
    engine::Color line = Hex(0xF4F4F4);
    void Reflect(engine::Reflector& r) {
        r.Field("road", road);
        r.Field("side", side);
        r.Field("curb", curb);
        r.Field("curbStripe", curbStripe);
        r.Field("line", line);
    }
};

// A road segment: a slab `thickness` deep under its surface, with optional curbs and centre
// line. It can fall (`slope`), ease sideways (`offset`), roll (`bank`) and bend (`turn`, on an
// arc `length` long) and still meets straight pieces and bends level at both ends (see
// RoadPath). Without a turn it ends at (offset, −length·tan(slope), length); with one, at
// EndOf(length, ...), heading `turn` degrees.
class RoadShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(RoadShape)
    float length = 20.0f;
    float width = 10.0f;
    float thickness = 1.0f;
    float slope = 0.0f;   // degrees, positive downhill
    float bank = 0.0f;    // degrees at the middle, positive raises the right edge
    float offset = 0.0f;  // metres to the right at the end
    float turn = 0.0f;    // degrees to the right by the end
    bool curbs = true;
    float curbWidth = 0.6f;
    float curbHeight = 0.2f;
    bool centerLine = true;
    int32_t segments = 0;  // bands along the length (curb stripes); 0: one per 2 m
    RoadPaint colors;

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A straight road with a hole to jump: `gap` metres of nothing in the middle of `length`.
class GapShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(GapShape)
    float length = 30.0f;
    float width = 10.0f;
    float thickness = 1.0f;
    float gap = 8.0f;
    bool curbs = true;
    float curbWidth = 0.6f;
    float curbHeight = 0.2f;
    RoadPaint colors;

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A wedge that lifts cars `rise` metres over `length`: its foot at z = 0, its lip at z = length.
class RampShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(RampShape)
    float length = 8.0f;
    float width = 8.0f;
    float rise = 2.5f;
    engine::Color top = Hex(0xF2B630);
    engine::Color lip = Hex(0x2B2B33);  // a band across the last metre
    engine::Color sides = Hex(0xC9852A);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
