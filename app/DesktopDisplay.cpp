// The desktop build's display: an SDL2 window and the GLES 3 renderer, with sound and
// controller rumble.
#include <cstdlib>

#include "app/Display.h"
#include "app/DisplayWithRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Vibration.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlVibration.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace app {
namespace {

// Sound and controller rumble while the game has a window; silent (logged) where there are none.
class DesktopSound final : public SceneDevices {
public:
    explicit DesktopSound(engine::Scene& scene) : scene(scene) {
        std::string error;
        if (auto audio = engine::SdlAudio::Open(&error)) {
            engine::Log::Info("Sound: " + audio->Describe());
            engine::AudioSystem::Of(scene).SetBackend(std::move(audio));
        } else {
            engine::Log::Info("Sound: none (" + error + ")");
        }
        vibration = engine::SdlVibration::Open(&error);
        if (vibration) engine::Vibration::SetBackend(vibration.get());
    }
    ~DesktopSound() override {
        engine::AudioSystem::Of(scene).SetBackend(nullptr);
        engine::Vibration::SetBackend(nullptr);
    }
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

private:
    engine::Scene& scene;
    std::unique_ptr<engine::SdlVibration> vibration;
};

}  // namespace

std::unique_ptr<SceneDevices> OpenSceneDevices(engine::Scene& scene) { return std::make_unique<DesktopSound>(scene); }

bool BuildHasDisplay() { return true; }

Display OpenDisplay(const DisplaySettings& settings) {
    // Pictures need no screen: Mesa's offscreen driver gives a GL context without one.
    if (settings.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlPlatform::Settings window;
    window.width = settings.width;
    window.height = settings.height;
    window.hidden = settings.offscreen;
    window.fixedFrameTime = settings.fixedFrameTime;
    std::string error;
    auto platform = engine::SdlPlatform::Create(window, &error);
    return WithRenderer(std::move(platform), std::move(error));
}

}  // namespace app
