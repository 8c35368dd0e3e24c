// AdsFake: the stand-in ads service. It shows nothing itself: ShowAd raises the start event
// (an authored panel plays the advertisement), and whatever raises the completion event
// (the panel's button) completes it, which raises the event given to ShowAd. One request at
// a time; a second ShowAd replaces the first. It subscribes when created and never leaves.
// Completing raises the reward event once: a completion reached from inside that raise
// (the reward event is the completion event) does nothing.
#pragma once

#include <optional>
#include <string>

#include "toolkit/AdsInterface.h"
#include "toolkit/EventsIds.h"

namespace toolkit {

class EventsSystemInterface;

class AdsFake final : public AdsInterface {
public:
    // `events` must outlive the module; null leaves the service silent (logged).
    AdsFake(EventsSystemInterface* events, EventsIds startEvent, EventsIds adCompletedEvent);

    void ShowAd(std::string_view adId, EventsIds eventId) override;
    // Raises the completion event of the current request (None before any request).
    void AdCompleted() override;
    std::string GetAdId() const override { return currentAdId.value_or(std::string()); }

private:
    EventsSystemInterface* events;
    std::optional<std::string> currentAdId;
    EventsIds eventIdOnCompletion = EventsIds::None;
    EventsIds startAdEvent;
    bool completing = false;  // inside AdCompleted's raise
};

}  // namespace toolkit
