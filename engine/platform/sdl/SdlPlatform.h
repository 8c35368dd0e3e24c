// The desktop platform: an SDL2 window with an OpenGL ES 3 context, real frame times, and
// every window, key, mouse, touch and text event (PlatformEvent). It also runs on SDL's
// "offscreen" video driver (Mesa, no display at all), which is how screenshots and the
// rendering tests get a GL context.
//
// The window is a portrait phone by default, resizable, high-DPI aware (the drawable may have
// more pixels than the window has points), with vsync when the driver offers it. It owns the
// video subsystem through SdlSubsystem and gives it back when destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"

struct SDL_Window;

namespace engine {

class SdlSubsystem;

class SdlPlatform final : public Platform, public GraphicsSurface {
public:
    struct Settings {
        std::string title = "Downrush";
        int width = Screen::DefaultWidth;  // window points
        int height = Screen::DefaultHeight;
        bool fullscreen = false;
        bool vsync = true;
        bool hidden = false;  // no window on screen (pictures drawn offscreen)
        // Above 0: every frame lasts this long and nothing waits (reproducible pictures);
        // 0: real frame times, at most about 60 frames a second.
        float fixedFrameTime = 0.0f;
    };

    // Null (with `error` set) when no window or no OpenGL ES 3 context can be made.
    static std::unique_ptr<SdlPlatform> Create(const Settings& settings, std::string* error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Platform
    std::string Describe() const override;
    GraphicsSurface* Surface() override { return this; }
    void Run(const FrameCallback& onFrame) override;
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;
    void SetTextInput(bool on) override;

    // GraphicsSurface (Describe serves both: the video driver, then the GL driver)
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    float DotsPerInch() const override;

private:
    SdlPlatform() = default;
    void UpdateScreen() const;
    void CollectEvents(bool& quit);

    Settings settings;
    std::unique_ptr<SdlSubsystem> video;
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool vsyncOn = false;
    std::vector<PlatformEvent> events;
};

}  // namespace engine
