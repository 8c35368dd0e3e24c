/*
 * Builds the haptic module once storage is registered, because its constructor looks storage up
 * only once.
 */
#include "toolkit/HapticSetup.h"

#include <memory>

#include "toolkit/Haptic.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

bool HapticSetup::AreAllRequiredModulesReady() { return Modules::IsModuleRegistered<StorageInterface>(); }

void HapticSetup::Initialization() {
    auto haptic = std::make_unique<Haptic>();
    Modules::Register<HapticInterface>(haptic.get());
    // Comes last, since the move empties the pointer that Register reads.
    Modules::Adopt(std::move(haptic));
}

}  // namespace toolkit
