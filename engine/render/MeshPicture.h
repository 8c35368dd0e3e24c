// MeshPicture: draws meshes into a small picture on the CPU — a car's portrait for the
// collection screen, made once when it is first asked for and kept. No GPU is needed, so
// headless runs and tests get the same pixels as a phone. The meshes are framed to fill the
// picture (less a margin) from the view direction, lit like the game's Lit shader (ambient
// plus one directional light, vertex colours times the tint), edges smoothed by
// supersampling; what no mesh covers is the background (clear by default).
#pragma once

#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace engine {

class Mesh;

struct PictureMesh {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};   // its pose in the picture's world
    Color tint{1, 1, 1, 1};  // the material's base colour
    bool doubleSided = false;  // else faces turned away (by their normals) are skipped
};

struct PictureView {
    int width = 192;  // pixels
    int height = 128;
    int supersample = 3;  // samples per pixel along each side
    // The direction the camera looks along, in world space: from the front left, above.
    glm::vec3 viewDirection{0.75f, -0.45f, -0.85f};
    float fieldOfView = 28.0f;  // degrees, vertical
    float margin = 0.06f;       // of each side, left empty
    glm::vec3 toLight{-0.35f, 0.85f, -0.4f};
    Color lightColor{0.75f, 0.75f, 0.72f, 1};
    Color ambientColor{0.45f, 0.46f, 0.5f, 1};
    Color background{0, 0, 0, 0};
};

// An empty view gives a picture of the background alone.
Image RenderMeshPicture(std::span<const PictureMesh> meshes, const PictureView& view = {});

}  // namespace engine
