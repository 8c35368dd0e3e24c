// The web build's display: the page's canvas with WebGL 2 and the GLES 3 renderer, with Web
// Audio and vibration.
#include "app/Display.h"
#include "app/DisplayWithRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Vibration.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebVibration.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebSaves.h"

namespace app {
namespace {

constexpr const char* CanvasSelector = "#canvas";  // web/index.html

class WebDevices final : public SceneDevices {
public:
    explicit WebDevices(engine::Scene& scene) : scene(scene) {
        auto audio = std::make_unique<engine::WebAudio>();
        engine::Log::Info("Sound: " + audio->Describe());
        engine::AudioSystem::Of(scene).SetBackend(std::move(audio));
        engine::Log::Info("Vibration: " + vibration.Describe());
        engine::Vibration::SetBackend(&vibration);
        engine::Log::Info("Saves: " + engine::WebSaves::Describe());
    }
    ~WebDevices() override {
        engine::AudioSystem::Of(scene).SetBackend(nullptr);
        engine::Vibration::SetBackend(nullptr);
    }
    WebDevices(const WebDevices&) = delete;
    WebDevices& operator=(const WebDevices&) = delete;

private:
    engine::Scene& scene;
    engine::WebVibration vibration;
};

}  // namespace

std::unique_ptr<SceneDevices> OpenSceneDevices(engine::Scene& scene) { return std::make_unique<WebDevices>(scene); }

bool BuildHasDisplay() { return true; }

// The page sizes the canvas; the settings' size is the desktop window's and applies only to a
// run on fixed frames (--fixed-step), which sees the headless run's screen.
Display OpenDisplay(const DisplaySettings& settings) {
    engine::WebPlatform::Settings web;
    web.fixedFrameTime = settings.fixedFrameTime;
    web.width = settings.width;
    web.height = settings.height;
    std::string error;
    auto platform = engine::WebPlatform::Create(CanvasSelector, web, &error);
    return WithRenderer(std::move(platform), std::move(error));
}

}  // namespace app
