// StatsOverlay: the debug overlay (F3 on the desktop) in the top-left corner of the screen —
// frames a second, frame time, the render world's draw calls, triangles and the time its
// render step took. The game feeds it each frame's real time; it draws in the screen layer
// while added to a render world.
#pragma once

#include <string>

#include "engine/render/ScreenBatch.h"

namespace engine {

class RenderWorld;

class StatsOverlay final : public ScreenDrawer {
public:
    explicit StatsOverlay(const RenderWorld& world) : world(world) {}

    // The real seconds the last frame took.
    void AddFrame(float seconds);
    int ScreenOrder() const override { return 1000; }  // over the UI
    void DrawScreen(ScreenBatch& batch) override;
    // The overlay's text as it is now.
    std::string Text() const;

private:
    const RenderWorld& world;
    float averageSeconds = 0.0f;
    std::string text;  // reused
};

}  // namespace engine
