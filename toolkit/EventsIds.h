// EventsIds: the game's events. They carry no data; the names appear in the "Event: " log
// line of every raise and in the scene data, so members keep their names and values.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace toolkit {

enum class EventsIds : int32_t {
    None = 0,
    Timer_ = 1,
    Settings_ = 2,
    StartLevel = 3,
    ReadyToDrive = 4,
    StartRace = 5,
    GameOver = 6,
    LevelWon = 7,
    BuyRegular = 8,
    BuyRare = 9,
    ShowShop = 10,
    HideShop = 11,
};

}  // namespace toolkit

template <>
struct engine::EnumTraits<toolkit::EventsIds> {
    static constexpr std::string_view TypeName = "EventsIds";
    static constexpr EnumMember Members[] = {
        {"None", 0},         {"Timer_", 1},    {"Settings_", 2}, {"StartLevel", 3},
        {"ReadyToDrive", 4}, {"StartRace", 5}, {"GameOver", 6},  {"LevelWon", 7},
        {"BuyRegular", 8},   {"BuyRare", 9},   {"ShowShop", 10}, {"HideShop", 11},
    };
};
