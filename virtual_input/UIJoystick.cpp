/*
 * Turns one finger's press, drags and lift into a deflection vector and a held button. A press
 * claims the pointer id; each drag by that pointer is converted to local units, clamped to the
 * radius and written to the axis as a fraction of it; the lift ends in ResetJoystick. The handlers
 * share referencePosition, the current centre, which dynamic and floating modes move and a lift
 * leaves where it is.
 */
#include "virtual_input/UIJoystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "virtual_input/VirtualInput.h"

namespace virtual_input {

void UIJoystick::Reflect(engine::Reflector& r) {
    r.Field("handle", handle, {.tooltip = "the knob"});
    r.Field("background", background, {.tooltip = "the ring"});
    r.Field("radiusIsScreenPercent", radiusIsScreenPercent, {.tooltip = "radius is a fraction of the screen's width"});
    r.Field("radius", radius, {.tooltip = "largest deflection, reference pixels (or a screen fraction)"});
    r.Field("releaseButtonId", releaseButtonId, {.tooltip = "held true while touched; may be empty"});
    r.Field("axisId", axisId, {.tooltip = "the deflection, each part -1..1; may be empty"});
    r.Field("dynamic", dynamic, {.tooltip = "jumps under the finger where it lands"});
    r.Field("floating", floating, {.tooltip = "the centre follows a finger beyond the radius"});
    r.Method<&UIJoystick::DynamicSetRadiusValue>("DynamicSetRadiusValue", this);
}

void UIJoystick::Awake() {
    rectArea = Owner().GetComponent<engine::RectTransform>();
    const glm::vec2 knob = handle ? handle->Position() : glm::vec2(0.0f);
    referencePosition = knob;
    startPosition = glm::vec3(knob, 0.0f);
    touching = false;
}

void UIJoystick::LookUp() {
    if (lookedUp) return;
    // Set before the lookups, so an id that is not found is not searched for, or logged, again by
    // this component.
    lookedUp = true;
    if (!releaseButtonId.empty()) releaseButton = VirtualInput::GetButton(releaseButtonId);
    if (!axisId.empty()) axis = VirtualInput::GetDualAxis(axisId);
}

void UIJoystick::Start() { LookUp(); }

void UIJoystick::OnDisable() {
    // The centre goes back first because ResetJoystick places the knob at referencePosition.
    referencePosition = glm::vec2(startPosition);
    SetBackground(referencePosition);
    ResetJoystick();
}

float UIJoystick::Radius() const {
    if (!radiusIsScreenPercent) return radius;
    const float pixels = radius * engine::Input::ScreenSize().x;
    // Screen pixels into the joystick's units: how many pixels one unit spans across.
    if (rectArea) {
        // Subtracting two transformed points cancels the offset and leaves the scale. A radius of
        // 0.1 on a screen 1000 pixels wide is 100 pixels; at 2 pixels per unit that gives 50
        // units.
        const float perUnit = std::abs(rectArea->LocalToScreen({1.0f, 0.0f}).x - rectArea->LocalToScreen({0.0f, 0.0f}).x);
        if (perUnit > 0.0f) return pixels / perUnit;
    }
    return pixels;
}

bool UIJoystick::ToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    return rectArea && rectArea->ScreenToLocal(screenPoint, local);
}

void UIJoystick::SetAxis(glm::vec2 value) {
    if (axis) axis->SetValue(value);
}

void UIJoystick::SetRelease(bool value) {
    if (releaseButton) releaseButton->SetValue(value);
}

void UIJoystick::SetHandle(glm::vec2 position) {
    if (handle) handle->SetPosition(position);
}

void UIJoystick::SetBackground(glm::vec2 position) {
    if (background) background->SetPosition(position);
}

void UIJoystick::ResetJoystick() {
    SetHandle(referencePosition);
    SetRelease(false);
    SetAxis(glm::vec2(0.0f));
    touching = false;
}

void UIJoystick::Reposition(glm::vec2 delta) {
    SetHandle(referencePosition + delta);
    SetBackground(referencePosition);
}

void UIJoystick::OnPointerDown(const engine::PointerEvent& event) {
    if (touching) return;
    LookUp();
    touching = true;
    currentPointerId = event.pointerId;
    SetRelease(true);
    glm::vec2 local;
    if (dynamic && ToLocal(event.position, local)) {
        // The new centre must be stored before Reposition, which places both ring and knob from
        // it.
        referencePosition = local;
        Reposition(glm::vec2(0.0f));
    }
}

void UIJoystick::OnPointerUp(const engine::PointerEvent& event) {
    if (IsItsFinger(event)) ResetJoystick();
}

void UIJoystick::OnDrag(const engine::PointerEvent& event) {
    glm::vec2 p;
    if (!IsItsFinger(event) || !ToLocal(event.position, p)) return;
    const glm::vec2 d = p - referencePosition;
    const float distance = glm::length(d);
    const float R = Radius();
    // No radius, no deflection (and nothing to divide by).
    if (!(R > 0.0f) || !(distance > 0.0f)) {
        // The negated comparisons also bring a NaN radius or distance here, not just zero or
        // negative ones.
        SetAxis(glm::vec2(0.0f));
        Reposition(glm::vec2(0.0f));
        return;
    }
    // With d = (30, 40) and R = 25 the distance is 50, so c = (15, 20) and the axis gets (0.6,
    // 0.8).
    const glm::vec2 c = d / distance * std::min(distance, R);
    SetAxis(c / R);
    // Must run before Reposition, which reads the moved centre. With the centre at 0, the finger
    // at 150 and R = 100 along x, the centre moves to 50 and the knob lands at 150, under the
    // finger.
    if (floating && distance > R) referencePosition = p + (referencePosition - p) * (R / distance);
    Reposition(c);
}

}  // namespace virtual_input
