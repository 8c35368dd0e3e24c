/*
 * Pins down the JSON text that SerializationWrapper writes for booleans, integers, floats,
 * strings, enumerations and dates, and what it agrees to read back. Most expectations go through a
 * helper that checks both directions at once; a list of malformed texts then checks that reading
 * yields an empty optional instead of a guess. Texts stored earlier have to stay readable, so a
 * changed expectation here means a changed storage format. The last test covers the tick
 * arithmetic of DateTime on its own.
 */
#include "toolkit/SerializationWrapper.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/DateTime.h"
#include "toolkit/EventsIds.h"
#include "toolkit/StorageIds.h"

namespace toolkit {
namespace {

// The fraction counts ticks of 100 nanoseconds, so 5'000'000 is half a second, and the offset is
// in minutes. An impossible date makes value() throw, so a mistake in a test's own data cannot
// pass unnoticed.
DateTime Date(int year, int month, int day, int hour, int minute, int second, int64_t fraction = 0,
              DateTimeKind kind = DateTimeKind::Unspecified, int offset = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second, fraction, kind, offset).value();
}

// Checks the exact text as well as the way back. The ASSERT keeps an empty optional from being
// dereferenced.
template <class T>
void ExpectStoredText(const T& value, const std::string& text) {
    EXPECT_EQ(SerializationWrapper::Serialize(value), text);
    const std::optional<T> back = SerializationWrapper::Deserialize<T>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, value) << text;
}

TEST(SerializationWrapper, StoredTextOfEveryType) {
    ExpectStoredText(true, "true");
    ExpectStoredText(false, "false");
    ExpectStoredText(int32_t{40}, "40");
    ExpectStoredText(int32_t{-7}, "-7");
    ExpectStoredText(std::numeric_limits<int32_t>::min(), "-2147483648");
    ExpectStoredText(std::numeric_limits<int64_t>::max(), "9223372036854775807");
    ExpectStoredText(std::numeric_limits<int64_t>::min(), "-9223372036854775808");
    // Floats are written with as few digits as identify them: 0.1f gives 0.1, not the longer
    // decimal expansion of its binary value, and 1.0f loses its point altogether.
    ExpectStoredText(0.1f, "0.1");
    ExpectStoredText(1.0f, "1");
    ExpectStoredText(-2.5f, "-2.5");
    ExpectStoredText(1e20f, "1e+20");
    ExpectStoredText(std::string("Car05"), "\"Car05\"");
    ExpectStoredText(std::string("say \"hi\"\\\n\t\x01"), "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\"");
    ExpectStoredText(std::string("Ölçü ✓"), "\"Ölçü ✓\"");  // UTF-8 is kept as it is
    ExpectStoredText(std::string(), "\"\"");
    // Enumerations are stored as their numbers, so renumbering the members would change the
    // meaning of texts already saved.
    ExpectStoredText(StorageIds::Car05, "8");
    ExpectStoredText(EventsIds::ShowShop, "10");
}

TEST(SerializationWrapper, FloatsReadBackBitForBit) {
    // Includes both ends of the float range, a subnormal and a negative zero. 16777217 needs one
    // bit more than a float has, so it is already 16777216 before it is written.
    for (const float value : {0.1f, 1.0f / 3.0f, 3.4028235e38f, -1.17549435e-38f, 1.4e-45f, 16777217.0f, -0.0f,
                              123456.789f, 0.3f}) {
        const std::string text = SerializationWrapper::Serialize(value);
        const std::optional<float> back = SerializationWrapper::Deserialize<float>(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Negative zero compares equal to zero, so the equality check alone would miss a lost
        // sign.
        EXPECT_EQ(std::signbit(*back), std::signbit(value)) << text;
        EXPECT_EQ(*back, value) << text;
    }
    // JSON has no infinity. The null written instead is refused when read as a float, so this
    // value does not make the round trip.
    EXPECT_EQ(SerializationWrapper::Serialize(std::numeric_limits<float>::infinity()), "null");
}

TEST(SerializationWrapper, DatesKeepTheirKindAndTrimTheFraction) {
    ExpectStoredText(DateTime(), "\"0001-01-01T00:00:00\"");
    ExpectStoredText(Date(2026, 12, 23, 8, 36, 0), "\"2026-12-23T08:36:00\"");
    ExpectStoredText(Date(2026, 12, 23, 8, 36, 0, 5'000'000, DateTimeKind::Utc), "\"2026-12-23T08:36:00.5Z\"");
    // An offset of 60 minutes is written as +01:00, and all seven digits of the fraction are
    // needed here.
    ExpectStoredText(Date(2024, 2, 29, 23, 59, 59, 1'234'567, DateTimeKind::Local, 60),
                     "\"2024-02-29T23:59:59.1234567+01:00\"");
    // A single tick keeps its leading zeros, and -(5 * 60 + 30), or -330 minutes, becomes -05:30.
    ExpectStoredText(Date(1999, 1, 1, 0, 0, 0, 1, DateTimeKind::Local, -(5 * 60 + 30)),
                     "\"1999-01-01T00:00:00.0000001-05:30\"");
    // A local time with no offset is written with +00:00 and not Z, since the suffix is what tells
    // Local from Utc on reading.
    ExpectStoredText(Date(2000, 6, 1, 12, 0, 0, 0, DateTimeKind::Local, 0), "\"2000-06-01T12:00:00+00:00\"");
    ExpectStoredText(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc).value(),
                     "\"9999-12-31T23:59:59.9999999Z\"");

    // Readers take a fraction with trailing zeros and keep the kind apart from the instant.
    EXPECT_EQ(SerializationWrapper::Deserialize<DateTime>("\"2026-12-23T08:36:00.5000000Z\""),
              Date(2026, 12, 23, 8, 36, 0, 5'000'000, DateTimeKind::Utc));
    // Both have the same ticks; the kind alone makes them unequal.
    EXPECT_NE(Date(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), Date(2026, 1, 1, 0, 0, 0));
}

TEST(SerializationWrapper, EnumerationsReadFromIntegersOrMemberNames) {
    using SW = SerializationWrapper;
    EXPECT_EQ(SW::Deserialize<StorageIds>("\"Car05\""), StorageIds::Car05);
    EXPECT_EQ(SW::Deserialize<StorageIds>("\"SelectedCar\""), StorageIds::SelectedCar);
    EXPECT_EQ(SW::Deserialize<StorageIds>("8"), StorageIds::Car05);
    EXPECT_EQ(SW::Deserialize<EventsIds>("\"HideShop\""), EventsIds::HideShop);
    EXPECT_EQ(SW::Deserialize<StorageIds>("\"Car61\""), std::nullopt);
    // Member names are matched with their case.
    EXPECT_EQ(SW::Deserialize<StorageIds>("\"car05\""), std::nullopt);
    // This is 2 to the power of 32. Cut down to 32 bits it would turn into 0, so the range has to
    // be checked before narrowing.
    EXPECT_EQ(SW::Deserialize<StorageIds>("4294967296"), std::nullopt);  // beyond int32
}

// Texts that are not a value of the type asked for read as nothing.
TEST(SerializationWrapper, ForeignTextsAreRefused) {
    using SW = SerializationWrapper;
    for (const char* text : {"", "1", "\"true\"", "True", "null"}) EXPECT_EQ(SW::Deserialize<bool>(text), std::nullopt) << text;
    // The first two numbers lie one past either end of int32. 1e3 is refused although its value is
    // whole, because integers take plain digits only.
    for (const char* text : {"", "2147483648", "-2147483649", "1.5", "1e3", "\"3\"", "3x", "true"})
        EXPECT_EQ(SW::Deserialize<int32_t>(text), std::nullopt) << text;
    // One past the largest int64, then 2 to the power of 64, which would wrap round to 0 in 64
    // bits.
    for (const char* text : {"9223372036854775808", "18446744073709551616", "0.0"})
        EXPECT_EQ(SW::Deserialize<int64_t>(text), std::nullopt) << text;
    // 1e39 would fit a double but not a float, whose largest value is about 3.4e38; it is refused
    // and does not become infinity.
    for (const char* text : {"", "null", "\"0.5\"", "1e39", "-1e39", "NaN", "0.5.5"})
        EXPECT_EQ(SW::Deserialize<float>(text), std::nullopt) << text;
    for (const char* text : {"", "Car05", "5", "\"unterminated"}) EXPECT_EQ(SW::Deserialize<std::string>(text), std::nullopt) << text;
    // These break the date format in one place each, among them the missing quotes, a space for
    // the T, month 13, 29 February in a common year, hour 24, an eighth fraction digit, an offset
    // of 15 hours, a lower-case z and the year 0.
    for (const char* text :
         {"2026-12-23T08:36:00", "\"2026-12-23 08:36:00\"", "\"2026-13-01T00:00:00\"", "\"2025-02-29T00:00:00\"",
          "\"2026-12-23T24:00:00\"", "\"2026-12-23T08:36:00.\"", "\"2026-12-23T08:36:00.12345678\"",
          "\"2026-12-23T08:36:00+1:00\"", "\"2026-12-23T08:36:00+15:00\"", "\"2026-12-23T08:36:00z\"",
          "\"0000-01-01T00:00:00\"", "\"2026-12-23T08:36\"", "\"2026-12-23T08:36:00Z \""})
        EXPECT_EQ(SW::Deserialize<DateTime>(text), std::nullopt) << text;
    EXPECT_EQ(SW::Deserialize<float>(" 2.5 "), 2.5f);  // JSON whitespace is fine
    EXPECT_EQ(SW::Deserialize<float>("3"), 3.0f);
}

TEST(DateTime, TicksCountFromTheYearOneAndUtcNowIsUtc) {
    // Tick 0 is midnight on 1 January of the year 1, so the second day starts at exactly one day's
    // worth of ticks.
    EXPECT_EQ(Date(1, 1, 2, 0, 0, 0).Ticks(), DateTime::TicksPerDay);
    // 719,162 days lie between the two dates, at 864'000'000'000 ticks a day.
    EXPECT_EQ(Date(1970, 1, 1, 0, 0, 0).Ticks(), 621'355'968'000'000'000);
    // A local time and the universal instant it stands for.
    EXPECT_EQ(Date(2026, 1, 1, 1, 0, 0, 0, DateTimeKind::Local, 60).UniversalTicks(),
              Date(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks());
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GT(now.Ticks(), Date(2024, 1, 1, 0, 0, 0).Ticks());
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29, 0, 0, 0), std::nullopt);
    EXPECT_EQ(DateTime::FromTicks(-1), std::nullopt);
}

}  // namespace
}  // namespace toolkit
