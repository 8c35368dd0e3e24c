/*
 * Runs a setup's creation step, then marks it done, in that order.
 */
#include "toolkit/ModuleSetupBase.h"

namespace toolkit {

void ModuleSetupBase::Initialize() {
    Initialization();
    initialized = true;
}

}  // namespace toolkit
