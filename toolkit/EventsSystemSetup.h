// EventsSystemSetup: creates the event bus and registers it as EventsSystemInterface, during
// the bootstrap's module pass. Needs nothing. Place it before setups whose modules
// subscribe when created (the ads service).
#pragma once

#include "toolkit/ModuleSetupBase.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class EventsSystemSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(EventsSystemSetup)
    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;
};

}  // namespace toolkit
