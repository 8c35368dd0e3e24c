/*
 * Connects the Button beside this component to the event bus: Initialize() adds the listener, and
 * each click then looks up the bus and the haptic module afresh, so neither needs to be registered
 * when Initialize() runs.
 */
#include "toolkit/ButtonEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void ButtonEvent::Initialize() {
    engine::Button* button = Owner().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(DisplayText() + ": its object has no Button; " + engine::EnumName(eventToInvoke) +
                           " is never raised from it");
        return;
    }
    button->AddClickListener(engine::Handler::Of<&ButtonEvent::OnClick>(this));
}

void ButtonEvent::OnClick() {
    if (EventsSystemInterface* events = Modules::EventsSystem())
        events->InvokeEvent(eventToInvoke);
    else
        engine::Log::Error(DisplayText() + ": no event bus is registered; " + engine::EnumName(eventToInvoke) +
                           " is not raised");
    // Stands outside the bus check, so a click still gives its haptic when no event could be
    // raised.
    if (HapticInterface* haptic = Modules::Haptic()) haptic->Selection();
}

}  // namespace toolkit
