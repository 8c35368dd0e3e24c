/*
 * Runs the interface's ray test at the primary pointer's position and scans the hits for an object
 * on the UI layer.
 */
#include "toolkit/PointerOverUI.h"

#include "engine/content/LayerNames.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace toolkit {

std::vector<engine::UIRaycastHit> PointerOverUI::GetEventSystemRaycastResults() {
    return engine::RaycastUI(engine::Input::Primary().position);
}

bool PointerOverUI::IsPointerOverUIElement(std::span<const engine::UIRaycastHit> results) {
    // Looked up once, on the first call, and kept for the run; 5 is used when the lookup gives
    // nothing.
    static const int uiLayer = engine::LayerFromName("UI").value_or(5);
    for (const engine::UIRaycastHit& hit : results)
        if (hit.object && hit.object->Layer() == uiLayer) return true;
    return false;
}

bool PointerOverUI::IsPointerOverUIElement() { return IsPointerOverUIElement(GetEventSystemRaycastResults()); }

}  // namespace toolkit
