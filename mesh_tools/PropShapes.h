// The course's props: walls, barriers, block obstacles, platforms and gate frames.
//   {"shape": "wall", "length": 12, "height": 3}
//   {"shape": "barrier", "length": 10}
//   {"shape": "barrier", "length": 61.6, "turn": -30}
//   {"shape": "block", "width": 2, "height": 2, "depth": 2}
//   {"shape": "platform", "width": 12, "depth": 12}
//   {"shape": "gate", "width": 10, "height": 5}
// Walls and barriers run along +z from their origin, standing on y = 0 and centred on x = 0;
// a block stands on its origin; a platform's top is at y = 0 and runs along +z from it; a gate
// stands on y = 0 across the road, its opening centred on x = 0.
#pragma once

#include "engine/core/Reflector.h"
#include "mesh_tools/ShapeMesh.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {

// A brick wall: rows of bricks in a running bond, each brick a shade between the two colours.
// A long wall gets longer bricks: at most 2,000 of them.
class WallShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(WallShape)
    float length = 12.0f;
    float height = 3.0f;
    float thickness = 0.5f;
    float brickLength = 1.0f;
    float brickHeight = 0.5f;
    engine::Color color = Hex(0xB5573A);
    engine::Color color2 = Hex(0xD98B5F);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A low crash barrier with sloped faces, painted in bands `stripeLength` long. It bends with a
// road (`turn`, as the road's: degrees to the right over its length), so a barrier beside a
// bend follows it: put it `x` metres to the side and give it the length of its own arc,
// (radius + x) × turn in radians, with the road's turn.
class BarrierShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(BarrierShape)
    float length = 10.0f;
    float height = 1.0f;
    float baseWidth = 0.8f;
    float topWidth = 0.3f;
    float stripeLength = 1.0f;
    float turn = 0.0f;  // degrees to the right by the end
    engine::Color color = Hex(0xE8413C);
    engine::Color stripe = Hex(0xF4F4F4);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A box obstacle with an outlined border on every face.
class BlockShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(BlockShape)
    float width = 2.0f;
    float height = 2.0f;
    float depth = 2.0f;
    float outlineWidth = 0.15f;
    engine::Color color = Hex(0xF28C28);
    engine::Color outlineColor = Hex(0x7A3B10);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A slab of stone tiles `cellSize` across with cracks between them, `thickness` deep under its
// top; each tile a shade between the two colours.
class PlatformShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(PlatformShape)
    float width = 12.0f;
    float depth = 12.0f;
    float thickness = 1.0f;
    float cellSize = 3.0f;
    float crack = 0.06f;  // metres each tile shrinks from its corners
    engine::Color color = Hex(0x9AA3AD);
    engine::Color color2 = Hex(0xB9C1C9);
    engine::Color sides = Hex(0x6D747C);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// Two posts and a beam over an opening `width` wide and `height` high; the beam is painted in
// bands a metre long, alternating its two colours.
class GateShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(GateShape)
    float width = 10.0f;
    float height = 5.0f;
    float post = 0.6f;  // the posts' and the beam's thickness
    engine::Color frame = Hex(0xF4F4F4);
    engine::Color beam = Hex(0xF2B630);
    engine::Color beamStripe = Hex(0x2B2B33);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
