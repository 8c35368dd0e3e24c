// CourseGeometry: a placed course's colliders in world space, for the course tools and the
// content sweep — drawing the course from above, finding two chunks whose roads run into each
// other, a road through a game-over net, a chunk without ground. Every enabled box and mesh
// collider on an active object of a placed chunk counts: roads and ramps are mesh colliders on
// the Ground layer (their shapes' collision meshes), walls and barriers on Default, obstacles
// on Obstacle; finish and game-over volumes are box triggers tagged "Finish" and "GameOver".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "level/LevelGenerator.h"

namespace level {

// A box collider as an oriented box.
struct CourseBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{};  // unit right, up and forward axes
    glm::vec3 half{0.0f};             // half extents along the axes, metres

    // The face on the box's own +y side. Corners in winding order.
    std::array<glm::vec3, 4> TopFace() const;
    bool Contains(const glm::vec3& point) const;
};

// One collider of a placed course.
struct CourseShape {
    size_t chunk = 0;  // index into LevelGenerator::Chunks()
    const engine::SceneObject* object = nullptr;
    bool trigger = false;
    int layer = 0;
    // Its triangles in world space, three corners each, wound so that cross(b − a, c − a)
    // points out of the solid.
    std::vector<glm::vec3> corners;
    glm::vec3 lo{0.0f}, hi{0.0f};  // world bounds
    std::optional<CourseBox> box;  // for a box collider

    size_t TriangleCount() const { return corners.size() / 3; }
    glm::vec3 Normal(size_t triangle) const;  // unit; zero for a degenerate triangle
};

// Which triangles shapes bring: all (to draw the course), or what the course checks need —
// boxes whole, of the ground only the faces a car could stand on, and of other meshes none
// (they keep their bounds).
enum class ShapeTriangles { All, BoxesAndGroundTops };

std::vector<CourseShape> CourseShapes(const LevelGenerator& generator, ShapeTriangles which = ShapeTriangles::All);

// What cars drive on: a solid on the Ground layer.
bool IsGround(const CourseShape& shape);

// Surfaces facing up at least this much (normal.y; up to some 75 degrees of slope) are ones a
// car could stand on.
constexpr float UpFacing = 0.25f;

// A point of a shape's upward surface seen from above, on a grid of `cell`-metre squares: the
// square's centre (x, z) = ((column + 0.5)·cell, (row + 0.5)·cell) lies inside an up-facing
// triangle of the shape, at least `inset` metres from its edges, at height y.
struct SurfaceSample {
    int32_t column = 0;
    int32_t row = 0;
    float y = 0.0f;
    uint32_t shape = 0;  // index of the shape
};

// Appends the samples of `shape` (its index `index`) to `samples`.
void SampleSurface(const CourseShape& shape, uint32_t index, float cell, float inset,
                   std::vector<SurfaceSample>& samples);

// Metres along the main course, from the start chunk's origin through the joints of the
// chunks placed at primary exits, in placement order.
float MainCourseLength(const LevelGenerator& generator);

}  // namespace level
