// Button: a widget that is clicked — a pointer goes down on it and comes up over it while it
// is interactable (Selectable.h has its looks). A click calls the listeners authored in
// content (onClick) and then those added in code, each list over a snapshot, at the frame's
// input moment. Click() does the same from code, interactable or not.
#pragma once

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Handler.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
public:
    DOWNRUSH_TYPE(Button)

    void Reflect(Reflector& r) override {
        Selectable::Reflect(r);
        r.Field("onClick", onClick);
        r.Method<&Button::Click>("Click", this);
    }

    void AddClickListener(const Handler& listener) { listeners.Add(listener); }
    void RemoveClickListener(const Handler& listener) { listeners.RemoveLast(listener); }
    void Click();
    void OnPointerClick(const PointerEvent& event) override;

    const HandlerList& ClickListeners() const { return listeners; }

    AuthoredEvent<> onClick;

private:
    HandlerList listeners;
};

}  // namespace engine
