// The desktop platform: an SDL2 window with an OpenGL ES 3 context, real frame times, and
// the window's events (close, Escape). It runs with SDL's "offscreen" video driver too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Scene;

class SdlPlatform {
public:
    struct Settings {
        std::string title = "Downrush";
        int width = 450;   // a phone held upright
        int height = 800;
    };

    // Null (with `error` set) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlPlatform> Create(const Settings& settings, std::string* error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Runs frames until the window is closed, or `frames` frames when it is 0 or more.
    void Run(Scene& scene, int64_t frames);
    // The GL renderer's own description, for the start-up line.
    std::string Describe() const;

private:
    SdlPlatform() = default;
    struct Window;
    std::unique_ptr<Window> window;
};

}  // namespace engine
