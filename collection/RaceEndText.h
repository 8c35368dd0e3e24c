// RaceEndText: the lose panel's words for how the race ended — a fall says so, a finish
// behind says the place, a crashed stunt says how to land — written into its title and
// message labels on every GameOver, from the race controller's result (race/RaceEnding.h).
// The texts are authored; "{0}" in the finish's stands for the place ("4th"). A GameOver
// the race did not explain (none recorded) gets the finish's words without a place: the
// `otherTitle` and `otherMessage`. Subscribes in Initialize() (once) and unsubscribes when
// destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "race/RaceEnding.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class RaceEndText final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(RaceEndText)

    struct Words {
        std::string title, message;
        bool operator==(const Words&) const = default;
    };

    void Reflect(engine::Reflector& r) override;
    void Initialize() override;
    void OnDestroy() override;
    // Writes the words for the race controller's result.
    void Refresh();
    // The words for an ending at `place`.
    Words For(race::RaceEnding ending, int32_t place) const;

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> message;
    std::string fellTitle = "Off the road!";
    std::string fellMessage = "You fell off the course. Same course, another go!";
    std::string crashedTitle = "Crashed!";
    std::string crashedMessage = "Let go of the screen in time to land on your wheels.";
    std::string secondTitle = "So close!";  // finished second
    std::string behindTitle = "{0} place";
    std::string behindMessage = "You finished {0}. Only first place wins the level: same course, another go!";
    std::string otherTitle = "So close!";
    std::string otherMessage = "Finish first to win the level. Same course, another go!";

private:
    bool initialized = false;
};

}  // namespace collection
