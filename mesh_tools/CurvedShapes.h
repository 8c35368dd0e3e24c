// The pieces where cars leave the flat: a half-pipe, a wall-ride strip, a loop and a tube.
// Gravity zones tilt a car's frame of reference on them; the meshes only give the surfaces.
// Each runs along +z from its origin, its lowest driving surface at y = 0.
//   {"shape": "halfPipe", "length": 30, "width": 6, "radius": 4}
//   {"shape": "wallRide", "length": 30, "height": 8, "side": "right"}
//   {"shape": "loop", "radius": 10, "width": 6}
//   {"shape": "tube", "length": 30, "radius": 5}
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "mesh_tools/RoadShapes.h"
#include "mesh_tools/ShapeMesh.h"

#define MESH_TOOLS_WALL_SIDE(X) X(left, 0) X(right, 1)

namespace mesh_tools {

// Which side a wall-ride strip's wall stands on (the names content writes).
enum class WallSide : int32_t { MESH_TOOLS_WALL_SIDE(DOWNRUSH_ENUM_MEMBER) };

}  // namespace mesh_tools

DOWNRUSH_ENUM_TRAITS(mesh_tools, WallSide, MESH_TOOLS_WALL_SIDE)

namespace mesh_tools {

// A flat floor `width` wide whose both edges curve up (quarter circles of `radius`) into
// vertical lips `radius` high, `thickness` thick all round.
class HalfPipeShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(HalfPipeShape)
    float length = 30.0f;
    float width = 6.0f;
    float radius = 4.0f;
    float thickness = 0.5f;
    int32_t arcSegments = 8;  // flat faces per quarter circle
    engine::Color surface = Hex(0x5B8FD6);
    engine::Color shell = Hex(0x3C4A66);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A road whose one edge curves up (radius `radius`) into a wall `height` high that cars ride
// along: the floor spans x from −width/2 to width/2, the wall stands beyond it on `side`.
class WallRideShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(WallRideShape)
    float length = 30.0f;
    float width = 8.0f;
    float height = 8.0f;
    float radius = 3.0f;
    float thickness = 0.5f;
    WallSide side = WallSide::right;
    int32_t arcSegments = 8;
    engine::Color surface = Hex(0x4A4E5A);
    engine::Color stripe = Hex(0xF2B630);  // the band where the floor turns into the wall
    engine::Color shell = Hex(0x6B5A4E);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A vertical loop of `radius` (to the driving surface) with the road on its inside and low
// rails on both edges. It enters at the origin heading +z and leaves, heading +z again, at
// (width + 2 m, 0, 0): the exit passes beside the entry.
class LoopShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(LoopShape)
    float radius = 10.0f;
    float width = 6.0f;
    float thickness = 0.5f;
    float railHeight = 0.5f;  // 0: no rails
    int32_t segments = 48;    // bands around the loop
    RoadPaint colors;

    // Sideways distance from the entry to the exit.
    float Shift() const { return width + 2.0f; }

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

// A round tube cars drive inside: `radius` to the inner surface, its floor at y = 0 (its axis
// at y = radius), `sides` flat faces around.
class TubeShape final : public ShapeMesh {
public:
    DOWNRUSH_TYPE(TubeShape)
    float length = 30.0f;
    float radius = 5.0f;
    float thickness = 0.5f;
    int32_t sides = 16;
    engine::Color inside = Hex(0x8FC1E8);
    engine::Color stripe = Hex(0xF4F4F4);  // every other face inside, lengthwise
    engine::Color outside = Hex(0x3C4A66);

    void Reflect(engine::Reflector& r) override;
    void CheckValues(engine::FieldProblems& problems) override;

protected:
    ShapeBuild Build() const override;
};

}  // namespace mesh_tools
