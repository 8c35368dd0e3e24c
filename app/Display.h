// The desktop window and its GPU renderer, in builds that have them (DOWNRUSH_DESKTOP): the
// one place the game reaches SDL and OpenGL ES. Headless builds get the same calls answering
// "no display".
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Scene;
}

namespace app {

// Something of the desktop the scene uses while it lives (sound, controller rumble).
struct SceneDevices {
    virtual ~SceneDevices() = default;
};

struct DisplaySettings {
    int width = 0;
    int height = 0;
    bool offscreen = false;  // a picture: SDL's offscreen driver, unless SDL_VIDEODRIVER says otherwise
    float fixedFrameTime = 0.0f;
};

struct Display {
    // Declared first, destroyed last: the renderer frees its GPU objects while the context lives.
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::RenderBackend> renderer;
    std::string error;  // when either is missing: why
};

Display OpenDisplay(const DisplaySettings& settings);
// Sound and controller rumble for the scene, while the handle lives; null without them
// (silent runs log why). Close it before the scene and the display go.
std::unique_ptr<SceneDevices> OpenSceneDevices(engine::Scene& scene);
bool BuildHasDisplay();

}  // namespace app
