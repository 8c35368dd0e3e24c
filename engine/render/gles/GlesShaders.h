// The shaders of the GPU backend, GLSL ES 3.00 (the same text runs on WebGL 2). One vertex
// shader serves every kind; each ShaderKind has its fragment shader. What the lit shader does
// with the scene's look (fog, hue offset, height fog, road colour) is in docs/rendering.md.
#pragma once

#include "engine/render/Material.h"

namespace engine::gles {

// Where the vertex shader takes its model matrix (four columns) and normal matrix (three).
inline constexpr unsigned ModelLocation = 4, NormalMatrixLocation = 8;

const char* VertexShaderSource();
const char* FragmentShaderSource(ShaderKind kind);

}  // namespace engine::gles
