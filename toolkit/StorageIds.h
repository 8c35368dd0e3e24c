// StorageIds: the stored values gameplay names. StorageValues gives each member its key
// string; the members' values index that table and are what the scene data stores.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace toolkit {

enum class StorageIds : int32_t {
    Settings_ = 0,  // key "Settings.": prefix of the "Settings" bucket
    Timer_ = 1,     // key "Timer.": prefix of the "Timer" bucket
    CurrentLevelNumber = 2,
    LevelProgress = 3,
    // Car01 .. Car60: 1 means unlocked; the value is 3 + the car's number.
    Car01 = 4, Car02 = 5, Car03 = 6, Car04 = 7, Car05 = 8,
    Car06 = 9, Car07 = 10, Car08 = 11, Car09 = 12, Car10 = 13,
    Car11 = 14, Car12 = 15, Car13 = 16, Car14 = 17, Car15 = 18,
    Car16 = 19, Car17 = 20, Car18 = 21, Car19 = 22, Car20 = 23,
    Car21 = 24, Car22 = 25, Car23 = 26, Car24 = 27, Car25 = 28,
    Car26 = 29, Car27 = 30, Car28 = 31, Car29 = 32, Car30 = 33,
    Car31 = 34, Car32 = 35, Car33 = 36, Car34 = 37, Car35 = 38,
    Car36 = 39, Car37 = 40, Car38 = 41, Car39 = 42, Car40 = 43,
    Car41 = 44, Car42 = 45, Car43 = 46, Car44 = 47, Car45 = 48,
    Car46 = 49, Car47 = 50, Car48 = 51, Car49 = 52, Car50 = 53,
    Car51 = 54, Car52 = 55, Car53 = 56, Car54 = 57, Car55 = 58,
    Car56 = 59, Car57 = 60, Car58 = 61, Car59 = 62, Car60 = 63,
    SelectedCar = 64,
    Coins = 65,
    Multiplier = 66,
};

inline constexpr int StorageIdsCount = 67;

}  // namespace toolkit

template <>
struct engine::EnumTraits<toolkit::StorageIds> {
    static constexpr std::string_view TypeName = "StorageIds";
    static constexpr EnumMember Members[] = {
        {"Settings_", 0}, {"Timer_", 1}, {"CurrentLevelNumber", 2}, {"LevelProgress", 3},
        {"Car01", 4}, {"Car02", 5}, {"Car03", 6}, {"Car04", 7}, {"Car05", 8},
        {"Car06", 9}, {"Car07", 10}, {"Car08", 11}, {"Car09", 12}, {"Car10", 13},
        {"Car11", 14}, {"Car12", 15}, {"Car13", 16}, {"Car14", 17}, {"Car15", 18},
        {"Car16", 19}, {"Car17", 20}, {"Car18", 21}, {"Car19", 22}, {"Car20", 23},
        {"Car21", 24}, {"Car22", 25}, {"Car23", 26}, {"Car24", 27}, {"Car25", 28},
        {"Car26", 29}, {"Car27", 30}, {"Car28", 31}, {"Car29", 32}, {"Car30", 33},
        {"Car31", 34}, {"Car32", 35}, {"Car33", 36}, {"Car34", 37}, {"Car35", 38},
        {"Car36", 39}, {"Car37", 40}, {"Car38", 41}, {"Car39", 42}, {"Car40", 43},
        {"Car41", 44}, {"Car42", 45}, {"Car43", 46}, {"Car44", 47}, {"Car45", 48},
        {"Car46", 49}, {"Car47", 50}, {"Car48", 51}, {"Car49", 52}, {"Car50", 53},
        {"Car51", 54}, {"Car52", 55}, {"Car53", 56}, {"Car54", 57}, {"Car55", 58},
        {"Car56", 59}, {"Car57", 60}, {"Car58", 61}, {"Car59", 62}, {"Car60", 63},
        {"SelectedCar", 64}, {"Coins", 65}, {"Multiplier", 66},
    };
};
