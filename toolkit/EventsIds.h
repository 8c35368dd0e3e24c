// EventsIds: the game's events. They carry no data; the names appear in the "Event: " log
// line of every raise and in the scene data, so members keep their names and values.
// AdStarted and AdCompleted are the simulated ad's pair (the panel shows on the first, its
// button raises the second); AdReward is what a watched ad pays out.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define TOOLKIT_EVENTS_IDS(X)                                                            \
    X(None, 0) X(Timer_, 1) X(Settings_, 2) X(StartLevel, 3) X(ReadyToDrive, 4) X(StartRace, 5) \
    X(GameOver, 6) X(LevelWon, 7) X(BuyRegular, 8) X(BuyRare, 9) X(ShowShop, 10) X(HideShop, 11) \
    X(AdStarted, 12) X(AdCompleted, 13) X(AdReward, 14)

namespace toolkit {

enum class EventsIds : int32_t { TOOLKIT_EVENTS_IDS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace toolkit

DOWNRUSH_ENUM_TRAITS(toolkit, EventsIds, TOOLKIT_EVENTS_IDS)
