// NullRenderBackend: draws nothing, so headless runs and tests cost no GPU; it keeps the last
// frame's passes and draw commands so tests can see what would have been drawn (culling,
// sorting, layer masks, draw counts).
#pragma once

#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct RecordedDraw {
        int pass = 0;
        DrawCommand command;  // its instances point into `instances`
        std::vector<glm::mat4> instances;
    };

    std::string Describe() const override { return "null renderer"; }
    void SetOffscreenTarget(int width, int height) override { offscreen = {width, height}; }
    glm::ivec2 TargetSize() const override;

    void BeginFrame(const FrameSetup& frame) override;
    void BeginPass(const PassSetup& pass) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override {}
    bool ReadPixels(Image&) override { return false; }

    // The last frame, as it was asked for. The pass setups keep no dynamic geometry.
    const std::vector<PassSetup>& Passes() const { return passes; }
    const std::vector<RecordedDraw>& Draws() const { return draws; }
    // Dynamic vertices handed over in the last frame, over all passes.
    size_t DynamicVertexCount() const { return dynamicVertices; }

private:
    glm::ivec2 offscreen{0};
    std::vector<PassSetup> passes;
    std::vector<RecordedDraw> draws;
    size_t dynamicVertices = 0;
};

}  // namespace engine
