// UISlingshotJoystick: a joystick (UIJoystick.h) turned slingshot. Pulling the knob down
// charges a shot and pulling it sideways aims it the other way: the axis is
// (−sideways pull, downward pull), each over the radius and at most 1; a pull upwards
// charges nothing. The ring stays put and the knob follows the pull, clamped to the radius.
// A line (optional) runs from the ring to the knob, its colour blending from lineMinColor
// to lineMaxColor with the pull's strength; it is hidden while nothing pulls.
//
//   first frame   as the joystick; sizes the line's points to the line's own count
//   enabled       centre and ring back at the start; reset (values not yet looked up are
//                 left alone)
//   disabled      release button := false, nothing else
//   drag          the slingshot's rule above (same finger only)
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UILine.h"
#include "virtual_input/UIJoystick.h"

namespace virtual_input {

class UISlingshotJoystick : public UIJoystick {
public:
    DOWNRUSH_TYPE(UISlingshotJoystick)

    void Reflect(engine::Reflector& r) override {
        UIJoystick::Reflect(r);
        r.Field("lineRenderer", lineRenderer, {.tooltip = "from the ring to the knob; may be missing"});
        r.Field("lineMinColor", lineMinColor, {.tooltip = "with no pull"});
        r.Field("lineMaxColor", lineMaxColor, {.tooltip = "at full pull"});
    }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrag(const engine::PointerEvent& event) override;
    void ResetJoystick() override;

    engine::Ref<engine::UILine> lineRenderer;
    engine::Color lineMinColor{1.0f, 1.0f, 1.0f, 0.5f};
    engine::Color lineMaxColor{1.0f, 1.0f, 1.0f, 0.5f};

private:
    void UpdateLine(glm::vec2 axisValue);

    std::vector<glm::vec2> lineRendererPositions;
};

}  // namespace virtual_input
