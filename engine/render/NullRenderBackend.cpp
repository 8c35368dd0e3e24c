/*
 * Records a frame instead of drawing it: BeginFrame empties the lists, BeginPass adds a pass, and
 * Draw files each command under the latest pass, or -1 before the first.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

glm::ivec2 NullRenderBackend::TargetSize() const {
    if (offscreen.x > 0 && offscreen.y > 0) return offscreen;
    return {Screen::Width(), Screen::Height()};
}

void NullRenderBackend::BeginFrame(const FrameSetup&) {
    passes.clear();
    draws.clear();
    dynamicVertices = 0;
}

void NullRenderBackend::BeginPass(const PassSetup& pass) {
    dynamicVertices += pass.dynamicVertices.size();
    PassSetup kept = pass;
    kept.dynamicVertices = {};
    kept.dynamicIndices = {};
    passes.push_back(kept);
}

void NullRenderBackend::Draw(const DrawCommand& command) {
    RecordedDraw& draw = draws.emplace_back(RecordedDraw{static_cast<int>(passes.size()) - 1, command, {}});
    draw.instances.assign(command.instances.begin(), command.instances.end());
    // The span turns from the caller's matrices to the record's own copy, whose buffer stays put
    // when `draws` grows.
    draw.command.instances = draw.instances;
}

}  // namespace engine
