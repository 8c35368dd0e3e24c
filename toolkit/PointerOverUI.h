// PointerOverUI: whether the pointer is over the user interface — an element on the layer
// named "UI" under it, by the interface's ray test. Static; acts only when called.
#pragma once

#include <span>
#include <vector>

#include "engine/ui/UISystem.h"

namespace toolkit {

class PointerOverUI {
public:
    PointerOverUI() = delete;

    // Every element under the primary pointer, topmost first.
    static std::vector<engine::UIRaycastHit> GetEventSystemRaycastResults();
    // True as soon as one result's object is on the layer "UI"; false for none.
    static bool IsPointerOverUIElement(std::span<const engine::UIRaycastHit> results);
    static bool IsPointerOverUIElement();
};

}  // namespace toolkit
