/*
 * Joins a platform and a renderer into one display, all or nothing: when either fails, both
 * pointers stay null and only the error is filled.
 */
#include "app/DisplayWithRenderer.h"

#include "engine/render/gles/GlesRenderBackend.h"

namespace app {

Display WithRenderer(std::unique_ptr<engine::Platform> platform, std::string error) {
    Display display;
    display.error = std::move(error);
    if (!platform) return display;
    engine::GraphicsSurface* surface = platform->Surface();
    if (!surface) {
        display.error = platform->Describe() + " has no surface to draw into";
        return display;
    }
    auto renderer = engine::GlesRenderBackend::Create(*surface, &display.error);
    if (!renderer) return display;
    // Moving the pointer leaves the platform object in place, so the renderer's surface stays
    // valid.
    display.platform = std::move(platform);
    display.renderer = std::move(renderer);
    return display;
}

}  // namespace app
