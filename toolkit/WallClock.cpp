#include "toolkit/WallClock.h"

#include <time.h>

#include <utility>

namespace toolkit {
namespace {

std::function<DateTime()>& Source() {
    static std::function<DateTime()> source;
    return source;
}

// The device's local time with its current offset (the C library knows the zone rules).
DateTime DeviceNow() {
    const DateTime utc = DateTime::UtcNow();
    const time_t seconds = time(nullptr);
    tm local{};
    if (!localtime_r(&seconds, &local)) return utc;
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    const int64_t ticks = utc.Ticks() + int64_t{offsetMinutes} * 60 * DateTime::TicksPerSecond;
    return DateTime::FromTicks(ticks, DateTimeKind::Local, offsetMinutes).value_or(utc);
}

}  // namespace

DateTime WallClock::Now() { return Source() ? Source()() : DeviceNow(); }

void WallClock::SetSource(std::function<DateTime()> source) { Source() = std::move(source); }

}  // namespace toolkit
