// WallClock: the date and time now, as the player's device shows it: a local time carrying
// its offset from UTC (DateTime, kind Local), so that an instant read before a daylight-saving
// or time-zone change still compares correctly with one read after it (compare
// UniversalTicks). Tests put a clock of their own in its place.
#pragma once

#include <functional>

#include "toolkit/DateTime.h"

namespace toolkit {

class WallClock {
public:
    WallClock() = delete;

    static DateTime Now();
    // Replaces the device's clock (tests); an empty function restores it.
    static void SetSource(std::function<DateTime()> source);
};

}  // namespace toolkit
