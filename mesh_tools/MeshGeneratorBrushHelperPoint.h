// A named marker point beside a brush sweep (where a designer wants to hang something on the
// swept shape). It has no behaviour of its own.
#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace mesh_tools {

class MeshGeneratorBrushHelperPoint {
public:
    glm::vec3 position{0.0f};
    std::string name;
};

}  // namespace mesh_tools
