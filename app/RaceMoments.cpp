/*
 * Follows the race events on the scene's bus and passes the state on to the platform, once a frame
 * and only when it differs from what was told last.
 */
#include "app/RaceMoments.h"

#include "engine/core/Handler.h"
#include "engine/platform/Platform.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace app {
namespace {

using toolkit::EventsIds;
// One list for adding and removing, so the two cannot drift apart.
constexpr EventsIds Ends[] = {EventsIds::GameOver, EventsIds::LevelWon, EventsIds::StartLevel};

}  // namespace

RaceMoments::RaceMoments() {
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.AddAction(EventsIds::StartRace, engine::Handler::Of<&RaceMoments::Started>(this));
    events.AddActions(Ends, engine::Handler::Of<&RaceMoments::Ended>(this));
}

RaceMoments::~RaceMoments() {
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    // The handlers hold `this`, so each one added must be removed before the object goes.
    events.RemoveAction(EventsIds::StartRace, engine::Handler::Of<&RaceMoments::Started>(this));
    events.RemoveActions(Ends, engine::Handler::Of<&RaceMoments::Ended>(this));
}

void RaceMoments::AfterFrame(engine::Platform& platform) {
    // `told` starts at -1, which matches neither state, so the first call goes through.
    if (told == (racing ? 1 : 0)) return;
    told = racing ? 1 : 0;
    platform.SetInterruptible(!racing);
}

}  // namespace app
