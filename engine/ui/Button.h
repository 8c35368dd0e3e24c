// Button: a clickable user-interface widget. Click listeners run when the platform's pointer
// input reports a click (during input sampling) or when Click() is called, over a snapshot
// of the listener list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/TypeName.h"

namespace engine {

class Button : public Component {
public:
    DOWNRUSH_TYPE(Button)
    void AddClickListener(const Handler& listener) { listeners.Add(listener); }
    void RemoveClickListener(const Handler& listener) { listeners.RemoveLast(listener); }
    void Click();

    const HandlerList& ClickListeners() const { return listeners; }

private:
    HandlerList listeners;
};

}  // namespace engine
