// Runs the game scene to the end of the run: in a window (when there is a display and not
// --headless), offscreen for --screenshot, or headless; the renderer is the GPU's when there
// is a GL context and the null one otherwise, so --stats counts the same draws either way.
// The desktop keys: F3 the statistics overlay, F11 or Alt+Enter full screen, Escape quits (not in a page).
// Each frame's events (and --input's scripted pointers) go to the scene's InputSystem.
#pragma once

#include <optional>
#include <functional>
#include <span>
#include <vector>

#include "engine/platform/PlatformEvent.h"

#include "app/CommandLine.h"
#include "engine/input/PointerScript.h"

namespace engine {
class Platform;
class Scene;
}

namespace app {

// 0, or 1 after printing one clear message (no GL context for a picture, a picture that
// cannot be written), or 2 for an --input script that cannot be read or has a bad line.
// `afterFrame`, when given, runs after every frame and ends the run by returning true; what it
// queues on the platform (scripted fingers) arrives with the next frame.
// `atEnd`, when given, runs once the last frame is over, with the run's exit code, and returns
// the program's: the caller's closing work goes there, since in the browser RunScene never
// returns (the program then exits with that code).
// With --fixed-step a window plays the headless run: frames of --frame-time, the --size
// screen, no sound, drawn on the GPU only when the platform will show them.
using AfterFrame = std::function<bool(engine::Platform&)>;
using AtEnd = std::function<int(int exitCode)>;
int RunScene(const Options& options, engine::Scene& scene, const AfterFrame& afterFrame = {}, const AtEnd& atEnd = {});

// Where a replay's frames come from (app/ReplayRun.h): each frame's time and events, and the
// screen it was played on (it sets Screen), instead of the platform's.
class FrameFeed {
public:
    virtual ~FrameFeed() = default;
    // The next frame: false once there is none (the run ends).
    virtual bool Next(float& seconds, std::vector<engine::PlatformEvent>& events) = 0;
};

struct RunHooks {
    AfterFrame afterFrame;
    AtEnd atEnd;
    // Just before the scene runs each frame: the time and the events it gets (what a replay keeps).
    std::function<void(float seconds, std::span<const engine::PlatformEvent> events)> beforeFrame;
    // When set, the frames' times, events and screens come from it (the platform's events still
    // drive the desktop's own keys: F3, F11, Escape).
    FrameFeed* feed = nullptr;
};
int RunScene(const Options& options, engine::Scene& scene, const RunHooks& hooks);

// --input's script, read and checked against the run's screen: nothing without the flag;
// false after printing the one line that says what is wrong.
bool LoadInputScript(const Options& options, std::optional<engine::PointerScript>& script);

}  // namespace app
