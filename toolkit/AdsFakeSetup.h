// AdsFakeSetup: creates the stand-in ads service with the authored start and completion
// events and registers it as AdsInterface, during the bootstrap's module pass. It reports
// ready at once, but the service subscribes to the event bus when created, so the event bus
// setup must come earlier in the hierarchy.
#pragma once

#include "engine/core/Reflector.h"
#include "toolkit/EventsIds.h"
#include "toolkit/ModuleSetupBase.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class AdsFakeSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(AdsFakeSetup)
    void Reflect(engine::Reflector& r) override {
        r.Field("startAdEvent", startAdEvent);
        r.Field("adCompletedEvent", adCompletedEvent);
    }
    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;

    EventsIds startAdEvent = EventsIds::None;
    EventsIds adCompletedEvent = EventsIds::None;
};

}  // namespace toolkit
