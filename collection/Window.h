// Window: a screen that shows itself on the events of showAtEvents and hides itself on those
// of hideAtEvents (the shop on ShowShop and HideShop, the win panel on LevelWon). An event in
// both lists shows and then hides it: it ends hidden. Initialize() (once; later calls do
// nothing) subscribes; it unsubscribes when destroyed. Show and Hide are operations content
// can call.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class Window final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(Window)
    void Reflect(engine::Reflector& r) override {
        r.Field("showAtEvents", showAtEvents);
        r.Field("hideAtEvents", hideAtEvents);
        r.Method<&Window::Show>("Show", this);
        r.Method<&Window::Hide>("Hide", this);
    }
    void Initialize() override;
    void OnDestroy() override;
    void Show();
    void Hide();

    std::vector<toolkit::EventsIds> showAtEvents;
    std::vector<toolkit::EventsIds> hideAtEvents;

private:
    bool initialized = false;
};

}  // namespace collection
