/*
 * Converts between calendar fields, ticks and text by integer day arithmetic, without the system's
 * calendar or time zones. Parse reads the fields and passes them to FromParts, which checks them
 * and builds ticks for FromTicks, where the tick range and offset are checked; ToString goes the
 * opposite way through CivilFromDays. The day helpers count from 1970-01-01 but ticks from
 * 0001-01-01, so EpochDay is subtracted on the way in and added on the way out.
 */
#include "toolkit/DateTime.h"

#include <chrono>

namespace toolkit {
namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are lowered first to round down: -1 falls
    // in era -1, not 0.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Months count from March as 0, and 153 is the length of five months from March: 1 March gives
    // day 0, 1 April (153 + 2) / 5 = 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int64_t year, month, day;
};

// The inverse of DaysFromCivil, using the same eras and years that start in March; the two must
// change together.
constexpr Civil CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The era's last day, 146096, gives (146096 -
    // 100 + 4 - 1) / 365 = 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    // Undoes the March start: day 306 of the shifted year gives shifted 10, so 1 January, which
    // belongs to the next calendar year.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

constexpr int64_t EpochDay = DaysFromCivil(1, 1, 1);  // 0001-01-01, where ticks start
constexpr int64_t UnixEpochTicks = (DaysFromCivil(1970, 1, 1) - EpochDay) * DateTime::TicksPerDay;

constexpr bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int DaysInMonth(int64_t year, int64_t month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads exactly `count` decimal digits at `position`, advancing it.
std::optional<int> Digits(std::string_view text, size_t& position, size_t count) {
    // The subtraction is unsigned, so position must not exceed the size; it holds because position
    // advances only over characters already checked.
    if (text.size() - position < count) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[position + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    position += count;
    return value;
}

// Leaves position alone on a mismatch, so Parse can also use it to probe for optional parts.
bool Expect(std::string_view text, size_t& position, char c) {
    if (position >= text.size() || text[position] != c) return false;
    ++position;
    return true;
}

void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, DateTimeKind kind, int offsetMinutes) {
    // The month is checked before DaysInMonth runs, since that indexes its table with month - 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return {};
    const int64_t days = DaysFromCivil(year, month, day) - EpochDay;
    const int64_t ticks =
        days * TicksPerDay + (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * TicksPerSecond + fractionTicks;
    return FromTicks(ticks, kind, offsetMinutes);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind, int offsetMinutes) {
    if (ticks < 0 || ticks > MaxTicks) return {};
    // Keeps the offset zero for other kinds, so UniversalTicks() leaves them unchanged and
    // equality ignores an offset that has no meaning.
    if (kind != DateTimeKind::Local) offsetMinutes = 0;
    if (offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes) return {};
    return DateTime(ticks, kind, offsetMinutes);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const int64_t sinceUnix = duration_cast<duration<int64_t, std::ratio<1, TicksPerSecond>>>(
                                  system_clock::now().time_since_epoch())
                                  .count();
    return DateTime(UnixEpochTicks + sinceUnix, DateTimeKind::Utc, 0);
}

std::string DateTime::ToString() const {
    const int64_t days = ticks / TicksPerDay;
    const int64_t rest = ticks % TicksPerDay;
    const Civil date = CivilFromDays(days + EpochDay);
    const int64_t seconds = rest / TicksPerSecond;

    std::string text;
    text.reserve(34);
    AppendPadded(text, date.year, 4);
    text += '-';
    AppendPadded(text, date.month, 2);
    text += '-';
    AppendPadded(text, date.day, 2);
    text += 'T';
    AppendPadded(text, seconds / 3600, 2);
    text += ':';
    AppendPadded(text, seconds / 60 % 60, 2);
    text += ':';
    AppendPadded(text, seconds % 60, 2);
    if (const int64_t fraction = rest % TicksPerSecond; fraction != 0) {
        std::string digits;
        // Padding to seven digits keeps leading zeros: 500 ticks become "0000500", then ".00005".
        // The trimming stops because the fraction is not zero.
        AppendPadded(digits, fraction, 7);
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        // The sign is written apart from the hours, because -30 minutes has zero hours and must
        // still read "-00:30".
        text += offsetMinutes < 0 ? '-' : '+';
        const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        AppendPadded(text, magnitude / 60, 2);
        text += ':';
        AppendPadded(text, magnitude % 60, 2);
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t at = 0;
    const auto year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return {};
    const auto month = Digits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return {};
    const auto day = Digits(text, at, 2);
    if (!day || !Expect(text, at, 'T')) return {};
    const auto hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':')) return {};
    const auto minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':')) return {};
    const auto second = Digits(text, at, 2);
    if (!second) return {};

    int64_t fraction = 0;
    if (Expect(text, at, '.')) {
        int digits = 0;
        // Stops after seven digits; an eighth stays unread and makes the end check refuse the
        // text.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return {};
        // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (Expect(text, at, 'Z')) {
        kind = DateTimeKind::Utc;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool negative = text[at] == '-';
        ++at;
        const auto offsetHours = Digits(text, at, 2);
        if (!offsetHours || !Expect(text, at, ':')) return {};
        const auto offsetMinutes = Digits(text, at, 2);
        // Minutes are checked here because the sum would hide them: "+01:75" would pass as 135
        // minutes. The 14-hour limit is left to FromTicks.
        if (!offsetMinutes || *offsetMinutes > 59) return {};
        kind = DateTimeKind::Local;
        offset = (*offsetHours * 60 + *offsetMinutes) * (negative ? -1 : 1);
    }
    if (at != text.size()) return {};
    return FromParts(*year, *month, *day, *hour, *minute, *second, fraction, kind, offset);
}

}  // namespace toolkit
