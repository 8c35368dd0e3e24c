// Simple flat-shaded shapes built into a Mesh: for tests, the title scene and placeholders
// until the mesh toolkit builds the course. Every face has its own vertices and normal, so
// the lit shader shows facets. Centred on the origin (the plane and cone stand on it, y = 0
// up), front faces wound so that cross(b − a, c − a) points out of the surface — the rule
// every mesh the renderer draws follows.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Mesh.h"

namespace engine {

void BuildCube(Mesh& mesh, const glm::vec3& size = glm::vec3(1.0f));
// In the x-z plane, facing up, `cells` squares a side.
void BuildPlane(Mesh& mesh, float width = 10.0f, float depth = 10.0f, int cells = 1);
// Latitude bands × longitude segments.
void BuildSphere(Mesh& mesh, float radius = 0.5f, int segments = 12);
void BuildCylinder(Mesh& mesh, float radius = 0.5f, float height = 1.0f, int segments = 12);
// Standing on y = 0 with its tip at `height`.
void BuildCone(Mesh& mesh, float radius = 0.5f, float height = 1.0f, int segments = 12);
// A ramp rising along +z from height 0 to size.y, size.x wide, size.z long, standing on y = 0.
void BuildWedge(Mesh& mesh, const glm::vec3& size = glm::vec3(1.0f));

}  // namespace engine
