// A ribbon: a strip through points that turns its face to the camera, for trails and lines.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/ColorBytes.h"
#include "engine/core/Mesh.h"
#include "engine/render/DynamicGeometry.h"

namespace engine {

struct RibbonPoint {
    glm::vec3 position{0.0f};  // world space
    float width = 0.0f;        // metres across
    Color32 color{255, 255, 255, 255};
    float u = 0.0f;            // along the ribbon, 0 to 1
};

// Appends the strip (nothing for fewer than two points). `closed` joins the last point to the first.
void BuildRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& eye, bool closed, DynamicGeometry& out);
// The world box around the points, widened by half their widest width; false without points.
bool RibbonBounds(const std::vector<RibbonPoint>& points, Bounds& out);

}  // namespace engine
