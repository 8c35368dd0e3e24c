// ShapeMesh: the base of the shape library's data assets — a mesh made from a handful of
// parameters (a ramp's length, width and rise), with the matching collision mesh beside it
// (Mesh::collision). Content names a shape where a field wants a mesh, inline:
//   "mesh": {"shape": "ramp", "length": 20, "width": 10, "rise": 4}
// or as an asset file ({"asset": "RampShape", ...}). Each distinct parameter set is built once,
// when content has loaded (OnLoaded), and shared by everything that names it.
//
// Units: metres and degrees. Every shape stands on or hangs from its own origin as its header
// says; roads and their kin run along +z from the origin, with their driving surface at y = 0.
// Render meshes carry normals and colours and face outwards; collision meshes are welded.
#pragma once

#include <memory>
#include <string_view>

#include "engine/content/FieldProblems.h"
#include "engine/core/Mesh.h"

namespace mesh_tools {

// What a shape's Build makes.
struct ShapeBuild {
    std::unique_ptr<engine::Mesh> render;
    std::unique_ptr<engine::Mesh> collision;
};

// Checks of parameter values: a bad one is reported and replaced by the shape's default.
class ShapeChecks {
public:
    explicit ShapeChecks(engine::FieldProblems& problems) : problems(problems) {}

    // Sizes beyond this are mistakes (metres).
    static constexpr float MaxSize = 10000.0f;

    // 0 < value ≤ MaxSize (a length, a radius, a thickness).
    void Positive(std::string_view field, float& value, float fallback, std::string_view what = "a length");
    // min ≤ value ≤ max.
    void Within(std::string_view field, float& value, float min, float max, float fallback,
                std::string_view unit = "m");
    void Within(std::string_view field, int32_t& value, int32_t min, int32_t max, int32_t fallback);

private:
    engine::FieldProblems& problems;
};

class ShapeMesh : public engine::Mesh {
public:
    // Checks the parameters (each problem is logged, and repaired), then builds the render and
    // collision meshes into this mesh. Re-seeds the shared random generator for the shapes that
    // draw from it: call it while content loads, never between the course generator's draws.
    void Rebuild();

    // Reports and repairs parameter values that make no shape; content loading calls it and
    // reports each problem at its field.
    virtual void CheckValues(engine::FieldProblems& problems) = 0;

    void OnLoaded() override { Rebuild(); }

protected:
    // Writes the meshes for parameters that passed CheckValues.
    virtual ShapeBuild Build() const = 0;
};

// The collision mesh of a box from `min` to `max`.
std::unique_ptr<engine::Mesh> BoxCollision(const glm::vec3& min, const glm::vec3& max);
// The render mesh the MeshGenerator holds now, and its welded collision twin.
ShapeBuild GeneratorShape();

}  // namespace mesh_tools
