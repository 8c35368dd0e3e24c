// StorageSetup: creates the Storage on the game's data directory (which loads every saved
// bucket at once) and registers it as StorageInterface, during the bootstrap's module pass.
// Needs nothing. Without a data directory the game still runs, saving nothing.
#pragma once

#include "toolkit/ModuleSetupBase.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class StorageSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(StorageSetup)
    bool AreAllRequiredModulesReady() override { return true; }
    void Initialization() override;
};

}  // namespace toolkit
