#include "toolkit/AdsFake.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "toolkit/EventsSystemInterface.h"

namespace toolkit {

AdsFake::AdsFake(EventsSystemInterface* events, EventsIds startEvent, EventsIds adCompletedEvent)
    : events(events), startAdEvent(startEvent) {
    if (!events) {
        engine::Log::Error("AdsFake: no event bus is registered, so ads can neither start nor complete "
                           "(EventsSystemSetup must come before AdsFakeSetup)");
        return;
    }
    // None stands for no event. Listening to it would also loop for ever: completing with no
    // request raises None, which would complete again.
    if (adCompletedEvent == EventsIds::None) return;
    events->AddAction(adCompletedEvent, engine::Handler::Of<&AdsFake::AdCompleted>(this));
}

void AdsFake::ShowAd(std::string_view adId, EventsIds eventId) {
    currentAdId = std::string(adId);
    eventIdOnCompletion = eventId;
    if (events) events->InvokeEvent(startAdEvent);
}

void AdsFake::AdCompleted() {
    // Authored content may give a reward event that is the completion event itself: raising
    // it calls us back, and that call must not raise it again (it would never end).
    if (!events || completing) return;
    completing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{completing};
    events->InvokeEvent(eventIdOnCompletion);
}

}  // namespace toolkit
