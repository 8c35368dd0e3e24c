// What one frame of the render world did, counted the same way with every backend.
#pragma once

#include <cstdint>

namespace engine {

struct RenderStats {
    int64_t frame = 0;             // Time::FrameCount() of the frame drawn
    int cameras = 0;               // passes of cameras (the screen layer not counted)
    int drawCalls = 0;             // all of them, screen layer included
    int64_t triangles = 0;
    int renderersVisible = 0;      // mesh renderers drawn by at least one camera pass…
    int renderersCulled = 0;       // …and left out of a pass by its view (not by layer)
    int dynamicVisible = 0;        // particles, trails, lines, labels drawn
    int64_t dynamicVertices = 0;   // made this frame, over all passes
    double cpuMilliseconds = 0.0;      // spent in the render step, the backend's calls included…
    double backendMilliseconds = 0.0;  // …of which inside the backend (GL calls: on a software
                                       // rasteriser, its vertex work too)

    double OwnMilliseconds() const { return cpuMilliseconds - backendMilliseconds; }
};

}  // namespace engine
