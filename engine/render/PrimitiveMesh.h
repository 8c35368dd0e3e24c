// PrimitiveMesh: a mesh asset of one simple shape, built when the content is loaded:
//   {"asset": "PrimitiveMesh", "shape": "Sphere", "size": [1, 1, 1], "segments": 16}
// size: the box the shape fills (cube, wedge: all three; plane: x and z; sphere, cylinder,
// cone: x is the diameter, y the height). The course's own shapes come from the mesh toolkit.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

#define ENGINE_PRIMITIVE_SHAPES(X) X(Cube, 0) X(Plane, 1) X(Sphere, 2) X(Cylinder, 3) X(Cone, 4) X(Wedge, 5)

namespace engine {

enum class PrimitiveShape : int32_t { ENGINE_PRIMITIVE_SHAPES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, PrimitiveShape, ENGINE_PRIMITIVE_SHAPES)

namespace engine {

class PrimitiveMesh final : public Mesh {
public:
    DOWNRUSH_TYPE(PrimitiveMesh)
    void Reflect(Reflector& r) override {
        r.Field("shape", shape);
        r.Field("size", size);
        r.Field("segments", segments, {.tooltip = "round shapes: sides around"});
        r.Field("cells", cells, {.tooltip = "plane: squares a side"});
    }
    void OnLoaded() override { Build(); }

    PrimitiveShape shape = PrimitiveShape::Cube;
    glm::vec3 size{1.0f};
    int32_t segments = 12;
    int32_t cells = 1;

    void Build();
};

}  // namespace engine
