/*
 * Chooses a title and message from how the race ended and writes them into two labels. Initialize
 * hooks Refresh to GameOver, Refresh fetches the race controller's result, and For turns the
 * ending and place into words without touching the labels. Either label may be unset; the other is
 * still written.
 */
#include "collection/RaceEndText.h"

#include "race/GameController.h"
#include "race/PlayerPosition.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace collection {
namespace {

// "{0}" → the place, wherever it stands.
std::string WithPlace(std::string text, int32_t place) {
    const std::string placeText = race::PlayerPosition::PlaceText(place);
    // The search resumes after the inserted text, so the place is not scanned again and the loop
    // ends whatever PlaceText returns. With place 4, "{0} place" becomes "4th place".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + placeText.size()))
        text.replace(at, 3, placeText);
    return text;
}

}  // namespace

void RaceEndText::Reflect(engine::Reflector& r) {
    r.Field("title", title);
    r.Field("message", message);
    r.Field("fellTitle", fellTitle);
    r.Field("fellMessage", fellMessage);
    r.Field("crashedTitle", crashedTitle);
    r.Field("crashedMessage", crashedMessage);
    r.Field("secondTitle", secondTitle, {.tooltip = "finished second"});
    r.Field("behindTitle", behindTitle, {.tooltip = "{0}: the place"});
    r.Field("behindMessage", behindMessage, {.tooltip = "{0}: the place"});
    r.Field("otherTitle", otherTitle, {.tooltip = "a GameOver the race did not explain"});
    r.Field("otherMessage", otherMessage);
}

void RaceEndText::Initialize() {
    if (initialized) return;
    initialized = true;
    toolkit::Modules::EventsOrNone().AddAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&RaceEndText::Refresh>(this));
}

void RaceEndText::OnDestroy() {
    if (!initialized) return;
    toolkit::Modules::EventsOrNone().RemoveAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&RaceEndText::Refresh>(this));
}

RaceEndText::Words RaceEndText::For(race::RaceEnding ending, int32_t place) const {
    switch (ending) {
        case race::RaceEnding::Fell: return {fellTitle, fellMessage};
        case race::RaceEnding::Crashed: return {crashedTitle, crashedMessage};
        case race::RaceEnding::FinishedBehind:
            if (place < 2) break;  // no place to tell
            // Second place swaps only the title for secondTitle, which is used as authored; its
            // message still has the place filled in. Place 3 and beyond fill in both texts.
            return {place == 2 ? secondTitle : WithPlace(behindTitle, place), WithPlace(behindMessage, place)};
        case race::RaceEnding::Racing:
        case race::RaceEnding::Won: break;
    }
    return {otherTitle, otherMessage};
}

void RaceEndText::Refresh() {
    const race::GameController* race = toolkit::Modules::Get<race::GameController>();
    // Without a registered controller a default result stands in, so the labels still get words
    // from For.
    const race::RaceResult result = race ? race->Result() : race::RaceResult{};
    const Words words = For(result.ending, result.place);
    if (engine::Label* label = title.Get()) label->SetText(words.title);
    if (engine::Label* label = message.Get()) label->SetText(words.message);
}

}  // namespace collection
