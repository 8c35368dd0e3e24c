// ModuleSetupBase: a component under the bootstrap that creates and registers one module.
// It acts only when the bootstrap calls it, inside the bootstrap's creation-time work;
// no frame hook of its own does anything unless a setup adds one (input feeds every frame).
#pragma once

#include "engine/core/Component.h"

namespace toolkit {

class ModuleSetupBase : public engine::Component {
public:
    // True once the modules this one needs are registered.
    virtual bool AreAllRequiredModulesReady() = 0;
    // Creates the module and registers it.
    virtual void Initialization() = 0;

    bool Initialized() const { return initialized; }
    // Runs Initialization(), then marks the setup done. Only the bootstrap calls this.
    void Initialize();

private:
    bool initialized = false;
};

}  // namespace toolkit
