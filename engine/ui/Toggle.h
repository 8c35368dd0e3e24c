// Toggle: an on/off switch — a click flips it while it is interactable (Selectable.h has its
// looks). Its `graphic` (a checkmark) shows while it is on. A change, by click or by
// SetIsOn, calls the listeners authored in content (onValueChanged, with the new state) and
// then those added in code; setting the state it already has calls nobody.
#pragma once

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Handler.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public PointerClickHandler {
public:
    DOWNRUSH_TYPE(Toggle)

    void Reflect(Reflector& r) override {
        Selectable::Reflect(r);
        r.Field("isOn", isOn);
        r.Field("graphic", graphic, {.tooltip = "shown while on"});
        r.Field("onValueChanged", onValueChanged);
        r.Method<&Toggle::SetIsOn>("SetIsOn", this);
    }
    void Awake() override;
    void OnPointerClick(const PointerEvent& event) override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void AddValueChangedListener(const BasicHandler<bool>& listener) { listeners.Add(listener); }
    void RemoveValueChangedListener(const BasicHandler<bool>& listener) { listeners.RemoveLast(listener); }

    bool isOn = false;
    Ref<Graphic> graphic;
    AuthoredEvent<bool> onValueChanged;

private:
    void ShowState();
    BasicHandlerList<bool> listeners;
};

}  // namespace engine
