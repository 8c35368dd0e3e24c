#include "app/SceneRunner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StatsOverlay.h"

namespace app {
namespace {

// The render world's figures over the whole run, for --stats.
struct RenderTotals {
    int64_t frames = 0;
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    double renderMilliseconds = 0.0;
    double backendMilliseconds = 0.0;
    double slowestMilliseconds = 0.0;

    void Add(const engine::RenderStats& stats) {
        ++frames;
        drawCalls += stats.drawCalls;
        triangles += stats.triangles;
        renderMilliseconds += stats.cpuMilliseconds;
        backendMilliseconds += stats.backendMilliseconds;
        slowestMilliseconds = std::max(slowestMilliseconds, stats.cpuMilliseconds);
    }
    void Print(const std::string& renderer) const {
        const double n = static_cast<double>(std::max<int64_t>(frames, 1));
        std::printf("downrush: rendered %lld frames with the %s: %.1f draw calls and %.0f triangles a frame; "
                    "render step %.3f ms a frame, %.3f ms of it in the backend (slowest frame %.3f ms)\n",
                    static_cast<long long>(frames), renderer.c_str(), static_cast<double>(drawCalls) / n,
                    static_cast<double>(triangles) / n, renderMilliseconds / n, backendMilliseconds / n,
                    slowestMilliseconds);
    }
};

// The desktop's own keys; everything else is the game's.
void HandleKeys(const engine::FrameInput& input, engine::Platform& platform, engine::RenderWorld& world,
                engine::StatsOverlay& overlay, bool& overlayShown, bool typing, bool& quit) {
    for (const engine::PlatformEvent& event : input.events) {
        if (event.type != engine::PlatformEventType::KeyDown || event.repeat) continue;
        if (event.key == engine::Key::Escape && !typing && platform.CanQuit()) quit = true;  // while typing it ends the typing
        if (event.key == engine::Key::F11 || (event.key == engine::Key::Enter && event.modifiers.alt))
            platform.SetFullscreen(!platform.IsFullscreen());
        if (event.key == engine::Key::F3) {
            overlayShown = !overlayShown;
            if (overlayShown)
                world.AddScreenDrawer(overlay);
            else
                world.RemoveScreenDrawer(overlay);
        }
    }
}

}  // namespace

bool LoadInputScript(const Options& options, std::optional<engine::PointerScript>& script) {
    script.reset();
    if (options.inputScript.empty()) return true;
    std::string error;
    script = engine::PointerScript::Load(
        options.inputScript, {static_cast<float>(options.width), static_cast<float>(options.height)}, error);
    if (!script) std::fprintf(stderr, "downrush: %s\n", error.c_str());
    return script.has_value();
}

int RunScene(const Options& options, engine::Scene& scene, const AfterFrame& afterFrame, const AtEnd& atEnd) {
    RunHooks hooks;
    hooks.afterFrame = afterFrame;
    hooks.atEnd = atEnd;
    return RunScene(options, scene, hooks);
}

int RunScene(const Options& options, engine::Scene& scene, const RunHooks& hooks) {
    const AfterFrame& afterFrame = hooks.afterFrame;
    const AtEnd& atEnd = hooks.atEnd;
    std::optional<engine::PointerScript> script;
    if (!LoadInputScript(options, script)) return 2;
    if (script)
        engine::Log::Info("Input: " + options.inputScript + " (" + std::to_string(script->Lines().size()) +
                          " pointer events until frame " + std::to_string(script->LastFrame()) + ")");
    const bool picture = !options.screenshot.empty();
    Display display;
    if (picture || !options.headless) {
        const bool fixed = picture || options.fixedStep;
        display = OpenDisplay(DisplaySettings{options.width, options.height, picture, fixed ? options.frameTime : 0.0f});
        if (!display.platform) {
            if (picture) {
                std::fprintf(stderr, "downrush: cannot draw %s: no OpenGL ES 3 context: %s\n", options.screenshot.c_str(),
                             display.error.c_str());
                return 1;
            }
            engine::Log::Info("No window (" + display.error + "); running headless");
        }
    }
    std::unique_ptr<engine::Platform> headless;
    engine::Platform* platform = display.platform.get();
    if (!platform) {
        headless = std::make_unique<engine::HeadlessPlatform>(
            engine::HeadlessPlatform::Settings{options.frameTime, options.width, options.height});
        platform = headless.get();
    } else {
        engine::Log::Info("Window: " + platform->Describe());
    }

    engine::RenderWorld& world = engine::RenderWorld::Of(scene);
    if (display.renderer) world.SetBackend(display.renderer.get());
    // Without a window, a picture or --stats no one sees what the cameras would draw.
    world.SetDrawing(display.platform || picture || options.stats);
    if (picture) {
        world.Backend().SetOffscreenTarget(options.width, options.height);
        engine::Screen::Set(options.width, options.height, engine::Screen::DefaultDotsPerInch);
    }
    // Moving bodies are drawn between their physics poses, so motion is smooth at any rate.
    world.SetPoseSource([&scene](const engine::SceneObject& object) {
        const auto* physics = scene.GetSystem<engine::PhysicsWorld>();
        return physics ? physics->RenderMatrix(object) : object.GetTransform().LocalToWorld();
    });

    // Sound while there is a window to play for (not for pictures, nor for a replay going faster
    // than the clock); it closes before the display.
    std::unique_ptr<SceneDevices> devices =
        display.platform && !picture && !options.fixedStep ? OpenSceneDevices(scene) : nullptr;

    int64_t frames = options.frames;
    if (frames < 0 && picture) frames = Options::DefaultScreenshotFrames;
    if (frames < 0 && !display.platform) frames = Options::DefaultHeadlessFrames;
    engine::StatsOverlay overlay(world);
    // --stats shows the overlay from the first frame too (F3 still hides it).
    bool overlayShown = options.stats;
    if (overlayShown) world.AddScreenDrawer(overlay);
    RenderTotals totals;
    int64_t frame = 0;
    int exitCode = 0;
    // Scripted pointers reach the game the way fingers do: queued on the platform, a frame ahead.
    engine::InputSystem& inputSystem = engine::InputSystem::Of(scene);
    bool textInput = false;
    platform->SetTextInput(false);  // until a text field asks for the keyboard
    if (script) script->Play(1, *platform);
    // The closing work, inside the last frame: in the browser nothing after Run runs.
    bool ended = false;
    const auto end = [&] {
        ended = true;
        if (options.stats) totals.Print(display.renderer ? display.renderer->Describe() : world.Backend().Describe());
        if (overlayShown) world.RemoveScreenDrawer(overlay);
        // The scene outlives the display: leave it the null backend, and silent.
        world.SetBackend(nullptr);
        devices.reset();
        if (atEnd) exitCode = atEnd(exitCode);
        platform->EndProgram(exitCode);
    };
    std::vector<engine::PlatformEvent> fed;  // a replay's events of the frame
    platform->Run([&](const engine::FrameInput& input) {
        bool quit = false;
        HandleKeys(input, *platform, world, overlay, overlayShown, textInput, quit);
        overlay.AddFrame(input.realDeltaTime);
        float seconds = input.realDeltaTime;
        std::span<const engine::PlatformEvent> events = input.events;
        if (hooks.feed) {
            fed.clear();
            if (!hooks.feed->Next(seconds, fed)) {
                end();
                return engine::FrameAction::Stop;
            }
            events = fed;
        }
        if (hooks.beforeFrame) hooks.beforeFrame(seconds, events);
        inputSystem.Deliver(events);
        // A frame the platform will not show is drawn as headless runs draw: into the null backend,
        // and, where the run is a replay of the headless one, not at all.
        if (display.renderer) world.SetBackend(input.shown || picture ? display.renderer.get() : nullptr);
        if (options.fixedStep && !picture && !options.stats) world.SetDrawing(input.shown);
        scene.RunFrame(seconds);
        totals.Add(world.Stats());
        ++frame;
        if (script) script->Play(frame + 1, *platform);
        if (inputSystem.TextInputWanted() != textInput) {
            textInput = inputSystem.TextInputWanted();
            platform->SetTextInput(textInput);
        }
        const bool last = (frames >= 0 && frame >= frames) || (afterFrame && afterFrame(*platform));
        if (last && picture) {
            // Read before the platform shows the frame: what the main camera drew, as drawn.
            engine::Image image;
            std::string error;
            if (!world.Backend().ReadPixels(image) || !engine::WritePng(image, options.screenshot, &error)) {
                std::fprintf(stderr, "downrush: %s\n",
                             error.empty() ? ("cannot read back the picture for " + options.screenshot).c_str()
                                           : error.c_str());
                exitCode = 1;
            } else {
                engine::Log::Info("Picture: " + options.screenshot + " (" + std::to_string(image.width) + "x" +
                                  std::to_string(image.height) + ", frame " + std::to_string(frame) + ")");
            }
        }
        if (!quit && !last) return engine::FrameAction::Continue;
        end();
        return engine::FrameAction::Stop;
    });
    if (!ended) end();  // the window was closed
    return exitCode;
}

}  // namespace app
