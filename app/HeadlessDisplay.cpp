// The headless build's display: there is none.
#include "app/Display.h"

namespace app {

bool BuildHasDisplay() { return false; }

Display OpenDisplay(const DisplaySettings&) {
    Display display;
    display.error = "this build has no window or GPU renderer (built with DOWNRUSH_DESKTOP=OFF)";
    return display;
}

std::unique_ptr<SceneDevices> OpenSceneDevices(engine::Scene&) { return nullptr; }

}  // namespace app
