/*
 * Raises the drag threshold once to suit the screen's density.
 */
#include "template/DragThresholdUtil.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"

namespace game_template {

void DragThresholdUtil::Start() {
    engine::UISystem& ui = engine::UISystem::Of(GetScene());
    const int present = ui.DragThreshold();
    const int scaled = static_cast<int>(static_cast<float>(present) * engine::Screen::DotsPerInch() / 160.0f);
    // At 320 dots per inch 10 becomes 20; at 120 the product is cut to 7, so 10 stays.
    ui.SetDragThreshold(std::max(present, scaled));
}

}  // namespace game_template
