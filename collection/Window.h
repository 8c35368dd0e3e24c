// Window: a screen that shows itself on the events of showAtEvents and hides itself on those
// of hideAtEvents (the shop on ShowShop and HideShop, the win panel on LevelWon): the
// toolkit's EventBasedVisibility under the shop's field names, subscribing only when
// Initialize() is called (by the screens' root, UI.h), not when it is created. An event in
// both lists shows and then hides it: it ends hidden. It unsubscribes when destroyed. Show and
// Hide are operations content can call.
#pragma once

#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventBasedVisibility.h"

namespace collection {

class Window final : public toolkit::EventBasedVisibility {
public:
    DOWNRUSH_TYPE(Window)
    // The lists are the base's showAt and hideAt, under the keys the shop's content uses.
    void Reflect(engine::Reflector& r) override {
        r.Field("showAtEvents", showAt);
        r.Field("hideAtEvents", hideAt);
        r.Method<&Window::Show>("Show", this);
        r.Method<&Window::Hide>("Hide", this);
    }
    void Awake() override {}
};

}  // namespace collection
