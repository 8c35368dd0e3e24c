// CourseGeometry: a placed course's solid shapes as oriented boxes in world space, for the
// course tools and the content sweep — drawing it from above, and finding two chunks whose
// roads run into each other. Every enabled box collider on an active object of a placed
// chunk counts (roads are on the Ground layer, props on Obstacle, finish and game-over
// volumes are triggers tagged "Finish" and "GameOver").
#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/SceneObject.h"
#include "level/LevelGenerator.h"

namespace level {

struct CourseBox {
    size_t chunk = 0;  // index into LevelGenerator::Chunks()
    const engine::SceneObject* object = nullptr;
    bool trigger = false;
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{};  // unit right, up and forward axes
    glm::vec3 half{0.0f};             // half extents along the axes, metres

    // The face on the box's own +y side: a road's surface. Corners in winding order.
    std::array<glm::vec3, 4> TopFace() const;
    float Top() const;  // highest world y of the box
};

std::vector<CourseBox> CourseBoxes(const LevelGenerator& generator);
// Whether the boxes overlap by more than `tolerance` metres (each is shrunk by it first, so
// boxes that merely touch at a seam do not count).
bool BoxesOverlap(const CourseBox& a, const CourseBox& b, float tolerance);
// Metres along the main course, from the start chunk's origin through the joints of the
// chunks placed at primary exits, in placement order.
float MainCourseLength(const LevelGenerator& generator);

}  // namespace level
