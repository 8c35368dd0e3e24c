#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::Set(int newWidth, int newHeight, float newDotsPerInch, bool isFullscreen) {
    // A minimised window reports 0 × 0; keep a drawable size of at least one pixel.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    dotsPerInch = newDotsPerInch > 0.0f ? newDotsPerInch : DefaultDotsPerInch;
    fullscreen = isFullscreen;
}

}  // namespace engine
