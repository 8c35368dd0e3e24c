// HapticSetup: creates the Haptic module and registers it as HapticInterface, during the
// bootstrap's module pass, once storage is registered. Nothing in any frame.
#pragma once

#include "engine/core/TypeName.h"
#include "toolkit/ModuleSetupBase.h"

namespace toolkit {

class HapticSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(HapticSetup)
    bool AreAllRequiredModulesReady() override;
    void Initialization() override;
};

}  // namespace toolkit
