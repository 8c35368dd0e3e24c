/*
 * Maps pointer positions along a track to a value, and the value back to the anchors of the fill
 * and handle. Pointer input becomes a fraction in FractionAt, then passes through
 * SetNormalizedValue and Set, where it is limited, stored, shown and announced. The fraction
 * always runs from minValue to maxValue; the direction matters only when converting to or from the
 * screen.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

const RectTransform* ParentRect(const RectTransform* child) {
    const SceneObject* parent = child ? child->Owner().Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly rather than through Set, so correcting an authored value calls no
    // listener.
    value = Kept(value);
    ShowValue();
}

float Slider::Kept(float candidate) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (!std::isfinite(candidate)) candidate = low;
    candidate = std::clamp(candidate, low, high);
    return wholeNumbers ? std::round(candidate) : candidate;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a descending range too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::SetValue(float newValue) { Set(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
    // Set returns early when the value is unchanged, yet its fraction may have moved: 5 goes from
    // 0.5 to 0.25 when the range 0 to 10 becomes 0 to 20.
    ShowValue();
}

void Slider::Set(float newValue, bool notify) {
    newValue = Kept(newValue);
    if (newValue == value) return;
    value = newValue;
    // Value and anchors are updated before anyone is called, so listeners see the new state.
    ShowValue();
    if (!notify) return;
    onValueChanged.Invoke(value);
    listeners.Invoke(value);
}

void Slider::ShowValue() {
    const int axis = AxisOf(direction);
    // RightToLeft at 0.25 gives 0.75: the fill spans 0.75 to 1 and the handle sits at 0.75.
    const float at = Reversed(direction) ? 1.0f - NormalizedValue() : NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        if (Reversed(direction))
            fill->anchorMin[axis] = at;
        else
            fill->anchorMax[axis] = at;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        // Equal anchors pin the handle along the axis, while across it the handle stretches with
        // its parent.
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

const RectTransform* Slider::Track() const {
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle; the slider's own rectangle is the last resort.
    if (const RectTransform* track = ParentRect(handleRect.Get())) return track;
    if (const RectTransform* track = ParentRect(fillRect.Get())) return track;
    return Owner().GetComponent<RectTransform>();
}

bool Slider::FractionAt(glm::vec2 screenPoint, float& fraction) const {
    const RectTransform* track = Track();
    if (!track) return false;
    const UIRect rect = track->ScreenRect();
    const int axis = AxisOf(direction);
    const float length = rect.Size()[axis];
    if (length <= 0.0f) return false;
    fraction = (screenPoint[axis] - rect.min[axis]) / length;
    // Flipped before the grab offset comes off, since the offset is measured in value direction.
    if (Reversed(direction)) fraction = 1.0f - fraction;
    fraction = std::clamp(fraction - grabOffset, 0.0f, 1.0f);
    return true;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    // FractionAt subtracts this, so an offset left from an earlier grab has to be cleared before
    // measuring.
    grabOffset = 0.0f;
    float fraction = 0.0f;
    const RectTransform* handle = handleRect.Get();
    if (handle && handle->ScreenRect().Contains(event.position)) {
        // Grabbed by the handle: it keeps its place under the finger instead of jumping.
        if (FractionAt(event.position, fraction)) grabOffset = fraction - NormalizedValue();
        return;
    }
    if (FractionAt(event.position, fraction)) SetNormalizedValue(fraction);
}

void Slider::OnDrag(const PointerEvent& event) {
    // Only the pointer whose press was accepted moves the value.
    if (event.pointerId != pressPointer || !IsInteractable()) return;
    float fraction = 0.0f;
    if (FractionAt(event.position, fraction)) SetNormalizedValue(fraction);
}

}  // namespace engine
