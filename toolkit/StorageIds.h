// StorageIds: the stored values gameplay names. StorageValues gives each member its key
// string; the members' values index that table and are what the scene data stores.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

// Car01 .. Car60: 1 means unlocked; the value is 3 + the car's number.
#define TOOLKIT_STORAGE_IDS(X)                                                          \
    X(Settings_, 0) /* key "Settings.": prefix of the "Settings" bucket */              \
    X(Timer_, 1)    /* key "Timer.": prefix of the "Timer" bucket */                    \
    X(CurrentLevelNumber, 2) X(LevelProgress, 3)                                        \
    X(Car01, 4) X(Car02, 5) X(Car03, 6) X(Car04, 7) X(Car05, 8) \
    X(Car06, 9) X(Car07, 10) X(Car08, 11) X(Car09, 12) X(Car10, 13) \
    X(Car11, 14) X(Car12, 15) X(Car13, 16) X(Car14, 17) X(Car15, 18) \
    X(Car16, 19) X(Car17, 20) X(Car18, 21) X(Car19, 22) X(Car20, 23) \
    X(Car21, 24) X(Car22, 25) X(Car23, 26) X(Car24, 27) X(Car25, 28) \
    X(Car26, 29) X(Car27, 30) X(Car28, 31) X(Car29, 32) X(Car30, 33) \
    X(Car31, 34) X(Car32, 35) X(Car33, 36) X(Car34, 37) X(Car35, 38) \
    X(Car36, 39) X(Car37, 40) X(Car38, 41) X(Car39, 42) X(Car40, 43) \
    X(Car41, 44) X(Car42, 45) X(Car43, 46) X(Car44, 47) X(Car45, 48) \
    X(Car46, 49) X(Car47, 50) X(Car48, 51) X(Car49, 52) X(Car50, 53) \
    X(Car51, 54) X(Car52, 55) X(Car53, 56) X(Car54, 57) X(Car55, 58) \
    X(Car56, 59) X(Car57, 60) X(Car58, 61) X(Car59, 62) X(Car60, 63) \
    X(SelectedCar, 64) X(Coins, 65) X(Multiplier, 66)

namespace toolkit {

enum class StorageIds : int32_t { TOOLKIT_STORAGE_IDS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace toolkit

DOWNRUSH_ENUM_TRAITS(toolkit, StorageIds, TOOLKIT_STORAGE_IDS)
