// AdsInterface: rewarded advertisements (Modules::Ads()). Whatever service stands behind it
// raises the event given to ShowAd once the advertisement has been watched to the end.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/EventsIds.h"
#include "toolkit/Module.h"

namespace toolkit {

class AdsInterface : public Module {
public:
    virtual void ShowAd(std::string_view adId, EventsIds eventId) = 0;
    virtual void AdCompleted() = 0;
    // The id of the advertisement last asked for (empty before the first request).
    virtual std::string GetAdId() const = 0;
};

}  // namespace toolkit
