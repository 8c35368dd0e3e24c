// Vertex normals recomputed from a mesh's triangles: each vertex gets the area-weighted mean of
// the faces that use it (so a mesh whose faces share no vertices comes out flat-shaded).
#pragma once

#include "engine/core/Mesh.h"

namespace mesh_tools {

// Replaces mesh.normals; a vertex no triangle uses gets (0, 1, 0).
void RecalculateNormals(engine::Mesh& mesh);

}  // namespace mesh_tools
