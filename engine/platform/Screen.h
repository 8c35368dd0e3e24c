// Screen: the size and density of what the game draws into, as the platform last saw it.
// The platform writes it before every frame (and on a resize); gameplay, the renderer and
// the UI read it. Main thread only, like the rest of the frame.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    // A phone held upright: what headless runs and screenshots assume unless told otherwise.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    static constexpr float DefaultDotsPerInch = 160.0f;

    // Drawable pixels.
    static int Width() { return width; }
    static int Height() { return height; }
    static glm::vec2 Size() { return {static_cast<float>(width), static_cast<float>(height)}; }
    static float DotsPerInch() { return dotsPerInch; }
    static bool Fullscreen() { return fullscreen; }

    // For platforms (and tests that stand in for one).
    static void Set(int newWidth, int newHeight, float newDotsPerInch, bool isFullscreen = false);

private:
    static inline int width = DefaultWidth;
    static inline int height = DefaultHeight;
    static inline float dotsPerInch = DefaultDotsPerInch;
    static inline bool fullscreen = false;
};

}  // namespace engine
