// GlesRenderBackend: the renderer on OpenGL ES 3.0 — and, unchanged, WebGL 2: GLSL ES 3.00,
// vertex data only from buffers (no client-side arrays), buffers filled with glBufferData
// (no mapping). Mesh copies live beside the meshes (GlesObjects.h); camera-facing geometry
// goes through one stream buffer per pass; pictures can be drawn offscreen at any size, with
// 4× multisampling, and read back.
//
// Needs the surface's context current on the main thread for its whole life; destroy it
// before the surface. When the surface's context comes back after a loss (its generation
// moves), the next frame makes the programs, the stream buffers and the offscreen target
// again, and every mesh and texture uploads again from its CPU copy when it is next drawn:
// the same scene draws the same picture.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/gles/GlesObjects.h"
#include "engine/render/gles/GlesProgram.h"

namespace engine {

class GraphicsSurface;

class GlesRenderBackend final : public RenderBackend {
public:
    // Null, with `error` set, when the shaders cannot be built.
    static std::unique_ptr<GlesRenderBackend> Create(GraphicsSurface& surface, std::string* error);
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    std::string Describe() const override;
    // samples: multisampling of the offscreen picture (0 or 1: none).
    void SetOffscreenTarget(int width, int height) override { SetOffscreenTarget(width, height, 4); }
    void SetOffscreenTarget(int width, int height, int samples);
    glm::ivec2 TargetSize() const override;

    void BeginFrame(const FrameSetup& frame) override;
    void BeginPass(const PassSetup& pass) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;

private:
    explicit GlesRenderBackend(GraphicsSurface& surface) : surface(surface) {}
    bool Init(std::string* error);
    // After a lost context: the old names are dead, so they are forgotten, not deleted.
    void Restore();
    void ReleaseTarget();
    gles::GlesProgram& Use(const Material& material);
    void ApplyState(const Material& material);

    GraphicsSurface& surface;
    uint64_t contextGeneration = 0;
    std::shared_ptr<gles::GlesObjects> objects = std::make_shared<gles::GlesObjects>();
    std::array<gles::GlesProgram, 5> programs;  // by ShaderKind

    GLuint dynamicArray = 0, dynamicVertices = 0, dynamicIndices = 0;
    GLuint instanceBuffer = 0;                 // the copies of an instanced draw: model, normal matrix
    std::vector<float> instanceData;

    // The offscreen target: drawn into (multisampled), then resolved into a plain one.
    glm::ivec2 offscreenSize{0};
    int offscreenSamples = 0;
    GLuint drawFramebuffer = 0, drawColor = 0, drawDepth = 0;
    GLuint resolveFramebuffer = 0, resolveColor = 0;
    glm::ivec2 frameSize{0};

    PassSetup pass;
    uint64_t passSerial = 0;
    const gles::GlesProgram* currentProgram = nullptr;
    GLuint boundTexture = 0;
    bool dynamicBound = false;
    // Fixed-function state as last set; -1: unknown.
    int blendState = -1, depthTestState = -1, depthWriteState = -1, cullState = -1;
};

}  // namespace engine
