// ScreenSizeVisibility: shows `target` while the screen is too short to play on — less than
// `minHeightPoints` points tall, a point being 1/160 inch (a phone's unit: a phone held
// upright is 640 or more) — and hides it otherwise. A phone held sideways gets the notice to
// turn it upright: buttons made for a finger cannot fit its height. A desktop window, however
// small in pixels, is many points tall at a monitor's density. Checks every frame (a rotation,
// a resize); its own object stays active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

class ScreenSizeVisibility final : public Component {
public:
    DOWNRUSH_TYPE(ScreenSizeVisibility)
    void Reflect(Reflector& r) override {
        r.Field("target", target);
        r.Field("minHeightPoints", minHeightPoints, {.tooltip = "1/160 inch; shown below it"});
    }
    void Start() override { Update(); }
    void Update() override;

    // The screen's height in points: pixels × 160 / dots per inch.
    static float HeightPoints(int heightPixels, float dotsPerInch);

    Ref<SceneObject> target;
    float minHeightPoints = 480.0f;
};

}  // namespace engine
