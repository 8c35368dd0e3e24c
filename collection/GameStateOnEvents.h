// GameStateOnEvents: switches the game state (GameManagerBase) on game events — the race's
// events become the state machine's moves: ReadyToDrive → Menu, StartRace → InGame, LevelWon
// → Win, the garage's ShowShop → Gallery. With `returnToPrevious` it goes back instead to the
// state the current one came from (the garage's HideShop: back to the title as it was).
// Initialize() (once, from the screens' root or the bootstrap's list) subscribes; it
// unsubscribes when destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"

namespace collection {

class GameStateOnEvents final : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(GameStateOnEvents)
    void Reflect(engine::Reflector& r) override {
        r.Field("events", events);
        r.Field("stateIndex", stateIndex);
        r.Field("returnToPrevious", returnToPrevious);
    }
    void Initialize() override;
    void OnDestroy() override;
    void Switch();

    std::vector<toolkit::EventsIds> events;
    int32_t stateIndex = 0;
    bool returnToPrevious = false;

private:
    bool initialized = false;
};

}  // namespace collection
