// Runs the game scene to the end of the run: in a window (when there is a display and not
// --headless), offscreen for --screenshot, or headless; the renderer is the GPU's when there
// is a GL context and the null one otherwise, so --stats counts the same draws either way.
// The desktop keys: F3 the statistics overlay, F11 or Alt+Enter full screen, Escape quits.
#pragma once

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace app {

// 0, or 1 after printing one clear message (no GL context for a picture, a picture that
// cannot be written).
int RunScene(const Options& options, engine::Scene& scene);

}  // namespace app
