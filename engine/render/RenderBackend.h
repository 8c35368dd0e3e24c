// RenderBackend: what a graphics API does for the render world, and nothing more. The world
// decides what is drawn (culling, sorting, camera-facing geometry); a backend turns each
// command into GPU work. Two backends: OpenGL ES 3 / WebGL 2 (engine/render/gles) and the
// null backend, which draws nothing and keeps what it was asked to draw for tests.
//
// A frame: BeginFrame, then per camera (and once for the screen-space layer) BeginPass and
// its Draws, then EndFrame. Every Draw is one draw call (a mesh drawn at several places, its
// instances, too). Commands are transient: nothing in them may be kept past the frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

class Mesh;
class Material;
class Texture;
struct Image;

// The vertex of geometry made anew each pass: particles, trails, lines, text, the screen layer.
struct DynamicVertex {
    glm::vec3 position{0.0f};  // world space, or screen pixels in the screen-space pass
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

struct FrameSetup {
    int width = 0;  // of the target, in pixels
    int height = 0;
};

struct PassSetup {
    glm::ivec4 viewport{0};  // x, y from the bottom left, width, height, in pixels
    bool clearColor = false;
    Color clear{0, 0, 0, 1};
    bool clearDepth = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit vector towards the directional light
    glm::vec3 lightColor{1.0f};           // colour × intensity
    glm::vec3 ambientColor{0.5f};
    // The pass's camera-facing geometry; draws without a mesh take index ranges of it.
    std::span<const DynamicVertex> dynamicVertices;
    std::span<const uint32_t> dynamicIndices;
};

struct DrawCommand {
    const Mesh* mesh = nullptr;   // null: a range of the pass's dynamic geometry
    uint32_t firstIndex = 0;      // with a mesh, 0 and 0 draw all of it
    uint32_t indexCount = 0;
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // the glyph atlas or a picture, for the shaders that sample
    glm::mat4 model{1.0f};
    // A whole mesh drawn once per matrix (`model` unused), in one call: copies of one mesh in
    // one material (a course's boards and chevrons).
    std::span<const glm::mat4> instances;

    uint32_t TriangleCount() const;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::string Describe() const = 0;
    // Where frames go: the screen (0 × 0, the default) or an offscreen picture of this size.
    virtual void SetOffscreenTarget(int width, int height) = 0;
    // The size the next frame is drawn at: the offscreen target's, or the screen's.
    virtual glm::ivec2 TargetSize() const = 0;

    virtual void BeginFrame(const FrameSetup& frame) = 0;
    virtual void BeginPass(const PassSetup& pass) = 0;
    virtual void Draw(const DrawCommand& command) = 0;
    virtual void EndFrame() = 0;

    // The last frame's pixels, top row first; false when the backend has none (null).
    virtual bool ReadPixels(Image& out) = 0;
};

}  // namespace engine
