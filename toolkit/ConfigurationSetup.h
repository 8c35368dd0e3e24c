// ConfigurationSetup: creates the Configuration module and registers it as
// ConfigurationInterface, during the bootstrap's module pass. Needs nothing.
#pragma once

#include "toolkit/ModuleSetupBase.h"

namespace toolkit {

class ConfigurationSetup : public ModuleSetupBase {
public:
    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;
};

}  // namespace toolkit
