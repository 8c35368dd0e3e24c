// UIInputButtonListener: a touch button on a UI element that holds a virtual button down
// while its first finger is on it. Only that finger counts: others pressing or lifting on
// the element change nothing until it lifts.
//
//   first frame   looks up button `buttonId` (or at the first press, should one come first)
//   pointer down  unless a finger already holds it: that finger holds it; button := true
//   pointer up    the holding finger: button := false
//   disabled      while held: released as by its finger
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/PointerEvents.h"

namespace virtual_input {

class VirtualButton;

class UIInputButtonListener : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    DOWNRUSH_TYPE(UIInputButtonListener)

    void Reflect(engine::Reflector& r) override { r.Field("m_buttonId", buttonId); }
    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    bool Touching() const { return touching; }

    std::string buttonId;

private:
    void LookUp();
    void Release();

    VirtualButton* virtualButton = nullptr;
    bool lookedUp = false;
    bool touching = false;
    int currentPointerId = 0;
};

}  // namespace virtual_input
