// DateTime: a calendar date and time of day in 100-nanosecond ticks since
// 0001-01-01T00:00:00, with its kind: unspecified, universal (UTC), or local with the offset
// from UTC it was taken at. The default value is the zero date, 0001-01-01T00:00:00.
//
// Text form (stored values, timers): "2026-12-23T08:36:00.5Z" — date "T" time, then a point
// and up to seven fraction digits without trailing zeros (none when the fraction is zero),
// then "Z" for UTC, "+01:00" / "-05:30" for local, nothing for unspecified.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    static constexpr int MaxOffsetMinutes = 14 * 60;

    constexpr DateTime() = default;

    // Null when a part is out of range (month 13, 30 February, an offset beyond 14 hours...).
    // The offset counts only for local times.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified,
                                             int offsetMinutes = 0);
    static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified,
                                             int offsetMinutes = 0);
    static DateTime UtcNow();

    // Null unless `text` is exactly the form above.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;

    // Ticks of the wall-clock reading (local for local times).
    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int OffsetMinutes() const { return offsetMinutes; }
    // Ticks of the same instant in UTC; unspecified times are taken as UTC.
    int64_t UniversalTicks() const { return ticks - int64_t{offsetMinutes} * 60 * TicksPerSecond; }

    bool operator==(const DateTime&) const = default;

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int offsetMinutes)
        : ticks(ticks), kind(kind), offsetMinutes(static_cast<int16_t>(offsetMinutes)) {}

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int16_t offsetMinutes = 0;  // local times only; zero otherwise
};

}  // namespace toolkit
