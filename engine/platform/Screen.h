// Screen: the size and density of what the game draws into, as the platform last saw it.
// The platform writes it before every frame (and on a resize); gameplay, the renderer and
// the UI read it. Main thread only, like the rest of the frame.
//
// Two things only some platforms know (a phone's browser does), set after Set, which clears
// them: the safe area, the part of the screen clear of notches, rounded corners and the
// system's bars, where the UI puts its buttons and text; and how many pixels make a point
// (a page's CSS pixel, about 1/160 inch on a phone), by which the UI keeps its size.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Drawable pixels taken off each edge of the screen.
struct ScreenInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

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
    // The edges the UI keeps clear of (none unless the platform says).
    static const ScreenInsets& SafeArea() { return safeArea; }
    // Drawable pixels per point; 0 when the platform has no such unit (desktop, headless).
    static float PixelsPerPoint() { return pixelsPerPoint; }

    // For platforms (and tests that stand in for one). Set clears the safe area and the point.
    static void Set(int newWidth, int newHeight, float newDotsPerInch, bool isFullscreen = false);
    // Each inset is clamped to 0 .. its side of the screen.
    static void SetSafeArea(const ScreenInsets& insets);
    static void SetPixelsPerPoint(float pixels) { pixelsPerPoint = pixels > 0.0f ? pixels : 0.0f; }

private:
    static inline int width = DefaultWidth;
    static inline int height = DefaultHeight;
    static inline float dotsPerInch = DefaultDotsPerInch;
    static inline bool fullscreen = false;
    static inline ScreenInsets safeArea;
    static inline float pixelsPerPoint = 0.0f;
};

}  // namespace engine
