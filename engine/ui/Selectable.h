// Selectable: the base of the widgets a player presses — buttons, toggles, sliders, text
// inputs. It takes pointers while interactable (its own switch and every canvas group above
// it), and shows its state through a target graphic (by default the graphic on its own
// object) by tinting it: the normal colour, the pressed colour while a pointer that went down
// on it is over it, the disabled colour while it is not interactable.
//
// Pointer events reach it at the frame's input moment (PointerEvents.h); its look is set
// while its canvas draws. Widgets derived from it add their own events.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UIComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public UIComponent, public PointerDownHandler, public PointerUpHandler {
public:
    Selectable() : UIComponent(UIPart::Widget) {}

    void Reflect(Reflector& r) override {
        r.Field("interactable", interactable);
        r.Field("targetGraphic", targetGraphic, {.tooltip = "tinted to show the state; the graphic on this object when empty"});
        r.Field("normalColor", normalColor);
        r.Field("pressedColor", pressedColor);
        r.Field("disabledColor", disabledColor);
        r.Method<&Selectable::SetInteractable>("SetInteractable", this);
    }
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void SetInteractable(bool value) { interactable = value; }
    // Its own switch and the canvas groups above it.
    bool IsInteractable() const;
    // A pointer went down on it, is still down, and is over it.
    bool IsPressed() const;

    // Tints the target graphic for the state; `node` is this widget as laid out now.
    void UpdateLook(const UINode& node);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    static constexpr int NoPointer = -1000;
    bool PressedOver(const UIRect& screenRect) const;
    int pressPointer = NoPointer;
};

}  // namespace engine
