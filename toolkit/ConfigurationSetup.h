// ConfigurationSetup: creates the Configuration module and registers it as
// ConfigurationInterface, during the bootstrap's module pass. Needs nothing.
#pragma once

#include "toolkit/ModuleSetupBase.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class ConfigurationSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(ConfigurationSetup)
    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;
};

}  // namespace toolkit
