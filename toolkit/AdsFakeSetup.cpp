#include "toolkit/AdsFakeSetup.h"

#include <memory>

#include "toolkit/AdsFake.h"
#include "toolkit/Modules.h"

namespace toolkit {

void AdsFakeSetup::Initialization() {
    auto ads = std::make_unique<AdsFake>(Modules::EventsSystem(), startAdEvent, adCompletedEvent);
    Modules::Register<AdsInterface>(ads.get());
    Modules::Adopt(std::move(ads));
}

}  // namespace toolkit
