/*
 * Compares the screen's height in points with the threshold and switches the target object to
 * match.
 */
#include "engine/ui/ScreenSizeVisibility.h"

#include "engine/platform/Screen.h"

namespace engine {

float ScreenSizeVisibility::HeightPoints(int heightPixels, float dotsPerInch) {
    // 1920 pixels at 320 dots per inch are 960 points; without a positive density, pixels count as
    // points.
    return dotsPerInch > 0.0f ? static_cast<float>(heightPixels) * 160.0f / dotsPerInch : static_cast<float>(heightPixels);
}

void ScreenSizeVisibility::Update() {
    SceneObject* shown = target.Get();
    if (!shown) return;
    const bool tooShort = HeightPoints(Screen::Height(), Screen::DotsPerInch()) < minHeightPoints;
    if (shown->ActiveSelf() != tooShort) shown->SetActive(tooShort);
}

}  // namespace engine
