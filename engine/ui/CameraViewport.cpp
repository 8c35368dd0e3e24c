/*
 * Resolves the element's layout node afresh in each late update, so a moved element or resized
 * screen reaches the camera without any cached state.
 */
#include "engine/ui/CameraViewport.h"

#include <glm/common.hpp>

#include "engine/platform/Screen.h"
#include "engine/ui/UILayout.h"

namespace engine {

glm::vec4 CameraViewport::ViewportOf(const UIRect& rect, glm::vec2 screen) {
    const glm::vec2 low = glm::clamp(rect.min / screen, glm::vec2(0.0f), glm::vec2(1.0f));
    // Clamping from low keeps the size from going negative: x from 1200 to 1500 on a 1000-pixel
    // screen gives low 1, high 1, width 0.
    const glm::vec2 high = glm::clamp(rect.max / screen, low, glm::vec2(1.0f));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void CameraViewport::LateUpdate() {
    Camera* view = camera.Get();
    UINode node;
    // On this return the camera keeps the viewport it last had.
    if (!view || !ResolveNode(Owner(), node)) return;
    view->viewport = ViewportOf(node.ScreenRect(), Screen::Size());
}

}  // namespace engine
