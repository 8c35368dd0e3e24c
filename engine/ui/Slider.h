// Slider: a value between minValue and maxValue picked by dragging along the widget. A
// pointer going down on it sets the value under the finger at once (down on the handle keeps
// the handle where it was grabbed) and dragging follows it, while it is interactable
// (Selectable.h has its looks). The value is kept within the range and, with wholeNumbers,
// rounded. The fill rectangle stretches from the start to the value and the handle sits on
// it: the slider sets their anchors.
//
// A change, by pointer or by SetValue, calls the listeners authored in content
// (onValueChanged, with the new value) and then those added in code; setting the value it
// already has calls nobody. Pointer events reach it at the frame's input moment.
#pragma once

#include <cstdint>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Enum.h"
#include "engine/core/Handler.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#define ENGINE_SLIDER_DIRECTIONS(X) X(LeftToRight, 0) X(RightToLeft, 1) X(BottomToTop, 2) X(TopToBottom, 3)

namespace engine {

enum class SliderDirection : int32_t { ENGINE_SLIDER_DIRECTIONS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, SliderDirection, ENGINE_SLIDER_DIRECTIONS)

namespace engine {

class Slider final : public Selectable, public DragHandler {
public:
    DOWNRUSH_TYPE(Slider)

    void Reflect(Reflector& r) override {
        Selectable::Reflect(r);
        r.Field("fillRect", fillRect);
        r.Field("handleRect", handleRect);
        r.Field("direction", direction);
        r.Field("minValue", minValue);
        r.Field("maxValue", maxValue);
        r.Field("wholeNumbers", wholeNumbers);
        r.Field("value", value);
        r.Field("onValueChanged", onValueChanged);
        r.Method<&Slider::SetValue>("SetValue", this);
    }
    void Awake() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    void SetRange(float min, float max);

    void AddValueChangedListener(const BasicHandler<float>& listener) { listeners.Add(listener); }
    void RemoveValueChangedListener(const BasicHandler<float>& listener) { listeners.RemoveLast(listener); }

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    AuthoredEvent<float> onValueChanged;

private:
    float Kept(float candidate) const;
    void Set(float newValue, bool notify);
    void ShowValue();
    // The fraction along the track under a screen point, grab offset taken off.
    bool FractionAt(glm::vec2 screenPoint, float& fraction) const;
    const RectTransform* Track() const;

    BasicHandlerList<float> listeners;
    float grabOffset = 0.0f;  // track fractions between the handle's centre and where it was grabbed
};

}  // namespace engine
