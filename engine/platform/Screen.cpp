#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::Set(int newWidth, int newHeight, float newDotsPerInch, bool isFullscreen) {
    // A minimised window reports 0 × 0; keep a drawable size of at least one pixel.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    dotsPerInch = newDotsPerInch > 0.0f ? newDotsPerInch : DefaultDotsPerInch;
    fullscreen = isFullscreen;
    safeArea = {};
    pixelsPerPoint = 0.0f;
}

void Screen::SetSafeArea(const ScreenInsets& insets) {
    const auto clamp = [](float inset, int side) { return std::clamp(inset, 0.0f, static_cast<float>(side)); };
    safeArea = {clamp(insets.left, width), clamp(insets.top, height), clamp(insets.right, width),
                clamp(insets.bottom, height)};
}

}  // namespace engine
