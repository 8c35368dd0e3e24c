// UIHoldButton: a touch button on a UI element that holds a virtual button down while a
// finger is on it and counts the seconds it has been held into a virtual axis (a charge,
// a long press). Either id may be empty: that value is then left alone.
//
//   first frame   looks up the release button and the hold axis (or at the first press,
//                 should one come before: the frame's input precedes Start)
//   enabled       release button := false; not pressed
//   pointer down  pressed; release button := true
//   pointer up    not pressed; release button := false; hold axis := 0
//   every frame   while pressed: hold axis += frame time (real time with unscaledTime)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/PointerEvents.h"

namespace virtual_input {

class VirtualAxis;
class VirtualButton;

class UIHoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    DOWNRUSH_TYPE(UIHoldButton)

    void Reflect(engine::Reflector& r) override {
        r.Field("releaseButtonId", releaseButtonId, {.tooltip = "held true while pressed; may be empty"});
        r.Field("holdAxisId", holdAxisId, {.tooltip = "seconds held; may be empty"});
        r.Field("unscaledTime", unscaledTime, {.tooltip = "count real seconds, not game time"});
    }
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    bool Pressed() const { return pressed; }

    std::string releaseButtonId;
    std::string holdAxisId;
    bool unscaledTime = false;

private:
    void LookUp();
    void SetRelease(bool value);

    VirtualButton* releaseButton = nullptr;
    VirtualAxis* holdAxis = nullptr;
    bool pressed = false;
    bool lookedUp = false;
};

}  // namespace virtual_input
