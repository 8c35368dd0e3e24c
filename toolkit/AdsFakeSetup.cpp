/*
 * Hands the ads service whatever event bus is registered at this moment; later ones go unnoticed.
 */
#include "toolkit/AdsFakeSetup.h"

#include <memory>

#include "toolkit/AdsFake.h"
#include "toolkit/Modules.h"

namespace toolkit {

void AdsFakeSetup::Initialization() {
    Modules::Install<AdsInterface>(std::make_unique<AdsFake>(Modules::EventsSystem(), startAdEvent, adCompletedEvent));
}

}  // namespace toolkit
