// FloatMath against the C library's double-precision functions (not routed through it), and
// the special values C99 gives each function.
#include "engine/core/FloatMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/Random.h"

namespace engine::math {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

// Maps a float to an integer that counts representable values from zero, so neighbouring floats
// differ by exactly 1. Float bits are sign and magnitude, so a negative value drops its sign bit
// and negates the rest. Both zeros map to 0, and the smallest positive and negative denormals to 1
// and -1, which puts them 2 apart. The result is 64 bits wide because the distance between -Inf
// and Inf, twice 0x7F800000, overflows 32.
int64_t Ordered(float x) {
    int32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

// Units in the last place between our float and the exact value rounded to float.
int64_t UlpsFrom(float ours, double exact) {
    const auto reference = static_cast<float>(exact);
    return std::llabs(Ordered(ours) - Ordered(reference));
}

// One function of one argument, with the range its inputs are drawn from. The exact side takes a
// double so that the lambdas pick the double overload. The float overload may be FloatMath itself,
// as the last test checks, and would compare it with itself.
struct UnaryCase {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> exact;
    float low, high;
};

TEST(FloatMath, StaysWithinOneUlpOfTheExactValue) {
    // The ranges keep inside each function's domain and the float range. Tan stops short of pi/2
    // (about 1.5708), and exp(88) is about 1.7e38, below FLT_MAX at about 3.4e38. Exp(-100) and
    // exp2(-140) reach into the denormals.
    const UnaryCase cases[] = {
        {"sin", Sin, [](double x) { return std::sin(x); }, -100.0f, 100.0f},
        {"cos", Cos, [](double x) { return std::cos(x); }, -100.0f, 100.0f},
        {"sin of large angles", Sin, [](double x) { return std::sin(x); }, 1e6f, 1e30f},
        {"cos of large angles", Cos, [](double x) { return std::cos(x); }, -1e30f, -1e6f},
        {"tan", Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"asin", Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acos", Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"atan", Atan, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
        {"exp", Exp, [](double x) { return std::exp(x); }, -100.0f, 88.0f},
        {"exp2", Exp2, [](double x) { return std::exp2(x); }, -140.0f, 127.0f},
        {"log", Log, [](double x) { return std::log(x); }, 1e-30f, 1e30f},
        {"log2", Log2, [](double x) { return std::log2(x); }, 1e-3f, 1e6f},
        {"log10", Log10, [](double x) { return std::log10(x); }, 1e-3f, 1e6f},
    };
    // One generator feeds the whole test, so adding a case or changing a count shifts the inputs
    // of those after it.
    Random random(11);
    for (const UnaryCase& c : cases) {
        int64_t worst = 0;
        for (int i = 0; i < 20000; ++i) {
            const float x = random.Range(c.low, c.high);
            worst = std::max(worst, UlpsFrom(c.ours(x), c.exact(x)));
        }
        EXPECT_LE(worst, 1) << c.name;
    }
    int64_t worst = 0;
    for (int i = 0; i < 20000; ++i) {
        // The base of pow stays non-negative, because a negative base with a fractional exponent
        // gives NaN, and a distance between NaNs means nothing.
        const float x = random.Range(0.0f, 4.0f), y = random.Range(-30.0f, 30.0f);
        // The casts select the double overloads, for the same reason as in UnaryCase.
        worst = std::max(worst, UlpsFrom(Pow(x, y), std::pow(double(x), double(y))));
        const float a = random.Range(-5.0f, 5.0f), b = random.Range(-5.0f, 5.0f);
        worst = std::max(worst, UlpsFrom(Atan2(a, b), std::atan2(double(a), double(b))));
    }
    EXPECT_LE(worst, 1) << "pow, atan2";
}

TEST(FloatMath, GivesTheSpecialValuesOfC99) {
    struct Case {
        const char* what;
        float ours;
        float expected;
    };
    const float pi = static_cast<float>(M_PI);
    const Case cases[] = {
        {"sin(-0)", Sin(-0.0f), -0.0f},       {"tan(-0)", Tan(-0.0f), -0.0f},
        {"sin(inf)", Sin(Inf), Nan},          {"cos(nan)", Cos(Nan), Nan},
        {"asin(2)", Asin(2.0f), Nan},         {"acos(-1)", Acos(-1.0f), pi},
        {"atan(inf)", Atan(Inf), pi / 2},     {"atan2(0, -0)", Atan2(0.0f, -0.0f), pi},
        {"atan2(-0, 1)", Atan2(-0.0f, 1.0f), -0.0f}, {"atan2(-inf, -inf)", Atan2(-Inf, -Inf), -3 * pi / 4},
        {"exp(-inf)", Exp(-Inf), 0.0f},       {"exp(100)", Exp(100.0f), Inf},
        {"log(0)", Log(0.0f), -Inf},          {"log(-1)", Log(-1.0f), Nan},
        {"pow(nan, 0)", Pow(Nan, 0.0f), 1.0f}, {"pow(1, nan)", Pow(1.0f, Nan), 1.0f},
        {"pow(-0, -3)", Pow(-0.0f, -3.0f), -Inf}, {"pow(-0, 3)", Pow(-0.0f, 3.0f), -0.0f},
        {"pow(-2, 3)", Pow(-2.0f, 3.0f), -8.0f}, {"pow(-2, 0.5)", Pow(-2.0f, 0.5f), Nan},
        {"pow(-1, inf)", Pow(-1.0f, Inf), 1.0f}, {"pow(0.5, -inf)", Pow(0.5f, -Inf), Inf},
        {"pow(-inf, -3)", Pow(-Inf, -3.0f), -0.0f}, {"pow(2, 200)", Pow(2.0f, 200.0f), Inf},
        {"pow(2, 10)", Pow(2.0f, 10.0f), 1024.0f},
    };
    for (const Case& c : cases) {
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.ours)) << c.what;
        } else {
            EXPECT_EQ(c.ours, c.expected) << c.what;
            // Equality treats -0 and 0 as the same, so the sign is compared separately. Without
            // this, sin(-0) giving +0 would pass.
            EXPECT_EQ(std::signbit(c.ours), std::signbit(c.expected)) << c.what;
        }
    }
}

// The C library's names reach FloatMath, in this program and in the libraries it loads.
TEST(FloatMath, IsWhatTheCLibraryNamesCall) {
    // Volatile keeps the compiler from working out the library calls at compile time, which would
    // bypass the functions under test.
    volatile float x = 0.7f;
    EXPECT_EQ(std::sin(static_cast<float>(x)), Sin(x));
    EXPECT_EQ(std::pow(static_cast<float>(x), 3.3f), Pow(x, 3.3f));
    EXPECT_EQ(std::atan2(static_cast<float>(x), 0.2f), Atan2(x, 0.2f));
}

}  // namespace
}  // namespace engine::math
