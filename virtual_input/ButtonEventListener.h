// ButtonEventListener: hands the changes of a virtual button on to an authored event. On its
// first frame it subscribes to button `buttonId` (if OnButtonPressed has listeners), so that
// every change invokes OnButtonPressed with the new state, for as long as the listener
// lives: disabling it does not unsubscribe.
#pragma once

#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualButton;

class ButtonEventListener : public engine::Component {
public:
    DOWNRUSH_TYPE(ButtonEventListener)

    void Reflect(engine::Reflector& r) override {
        r.Field("buttonId", buttonId);
        r.Field("OnButtonPressed", OnButtonPressed);
    }
    void Start() override;
    void OnDestroy() override;

    std::string buttonId;
    engine::AuthoredEvent<bool> OnButtonPressed;

private:
    void Forward(bool pressed) { OnButtonPressed.Invoke(pressed); }

    VirtualButton* subscribed = nullptr;
};

}  // namespace virtual_input
