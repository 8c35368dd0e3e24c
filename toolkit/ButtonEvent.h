// ButtonEvent: raises eventToInvoke when the button on its own object is clicked, then gives
// a selection haptic if a haptic module is registered. It acts only when Initialize() is
// called (once, by an Initializer or the bootstrap's list) and then on each click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class ButtonEvent : public engine::Component, public InitializableInterface {
public:
    DOWNRUSH_TYPE(ButtonEvent)
    void Reflect(engine::Reflector& r) override { r.Field("eventToInvoke", eventToInvoke); }

    void Initialize() override;
    void OnClick();

    EventsIds eventToInvoke = EventsIds::None;
};

}  // namespace toolkit
