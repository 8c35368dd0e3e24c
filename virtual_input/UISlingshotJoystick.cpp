/*
 * Replaces the joystick's drag rule with a pull that is measured separately sideways and
 * downwards, and draws that pull as a line. Press and lift are still handled by UIJoystick, whose
 * lift reaches the ResetJoystick override here and so hides the line too. Each drag writes the
 * axis, moves the knob, then rebuilds the line from where ring and knob now stand.
 */
#include "virtual_input/UISlingshotJoystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "virtual_input/VirtualButton.h"

namespace virtual_input {

void UISlingshotJoystick::Start() {
    UIJoystick::Start();
    // The point buffer is sized only here; until it holds at least two points, UpdateLine returns
    // without drawing.
    if (engine::UILine* line = lineRenderer.Get()) lineRendererPositions.resize(line->PositionCount());
}

void UISlingshotJoystick::OnEnable() {
    referencePosition = glm::vec2(startPosition);
    SetBackground(referencePosition);
    ResetJoystick();
}

// Centre, knob, axis and touch state are left as they are; OnEnable resets them.
void UISlingshotJoystick::OnDisable() { SetRelease(false); }

void UISlingshotJoystick::ResetJoystick() {
    UIJoystick::ResetJoystick();
    if (engine::UILine* line = lineRenderer.Get()) line->SetEnabled(false);
}

void UISlingshotJoystick::OnDrag(const engine::PointerEvent& event) {
    glm::vec2 p;
    if (!IsItsFinger(event) || !ToLocal(event.position, p)) return;
    // The joystick's own axes: UI elements are not rotated, so up, right and forward are the
    // canvas's.
    const glm::vec2 d = p - referencePosition;
    const glm::vec2 v{0.0f, std::min(d.y, 0.0f)};  // only a downward pull counts
    const glm::vec2 h{d.x, 0.0f};
    // The signed angle from up to d about forward is negative to the right (left-handed).
    const float s = d.x > 0.0f ? -1.0f : 1.0f;
    const float R = Radius();
    glm::vec2 value{0.0f};
    glm::vec2 knob{0.0f};
    if (R > 0.0f) {
        // Each part is clamped on its own, so the pair can be longer than 1. With R = 100, a pull
        // of (30, -40) gives (-0.3, 0.4) and one of (100, -100) gives (-1, 1), while the knob
        // stops at about (70.7, -70.7).
        value = {s * std::clamp(std::abs(h.x) / R, 0.0f, 1.0f), std::clamp(std::abs(v.y) / R, 0.0f, 1.0f)};
        const glm::vec2 w = v + h;
        const float length = glm::length(w);
        if (length > 0.0f) knob = w / length * std::min(length, R);
    }
    SetAxis(value);
    SetHandle(referencePosition + knob);
    // Comes after SetHandle because the line's end is read back from the knob's position.
    UpdateLine(value);
}

void UISlingshotJoystick::UpdateLine(glm::vec2 axisValue) {
    engine::UILine* line = lineRenderer.Get();
    if (!line || lineRendererPositions.size() < 2) return;
    line->SetEnabled(true);
    const glm::vec2 from = background ? background->Position() : referencePosition;
    const glm::vec2 to = handle ? handle->Position() : referencePosition;
    const size_t count = lineRendererPositions.size();
    for (size_t i = 0; i < count; ++i) {
        // The size check above keeps count - 1 at 1 or more; three points get t = 0, 0.5 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        lineRendererPositions[i] = from + (to - from) * t;
    }
    line->SetPositions(lineRendererPositions);
    // A diagonal pull such as (-1, 1) has length 1.41, which would push the blend past
    // lineMaxColor without this cap.
    const float f = std::min(glm::length(axisValue), 1.0f);
    const engine::Color c{lineMinColor.r + (lineMaxColor.r - lineMinColor.r) * f,
                          lineMinColor.g + (lineMaxColor.g - lineMinColor.g) * f,
                          lineMinColor.b + (lineMaxColor.b - lineMinColor.b) * f,
                          lineMinColor.a + (lineMaxColor.a - lineMinColor.a) * f};
    line->startColor = c;
    line->endColor = c;
}

}  // namespace virtual_input
