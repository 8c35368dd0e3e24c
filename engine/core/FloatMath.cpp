#include "engine/core/FloatMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine::math {
namespace {

constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double Pi = 0x1.921fb54442d18p+1;
constexpr double SixthPi = 0x1.0c152382d7366p-1;
constexpr double Sqrt3 = 0x1.bb67ae8584caap+0;
constexpr double TanTwelfthPi = 0x1.126145e9ecd56p-2;  // 2 - √3
constexpr double Ln2 = 0x1.62e42fefa39efp-1;
constexpr double Ln2Hi = 0x1.62e42ff000000p-1;  // 32 bits: k × Ln2Hi is exact for any exponent k here
constexpr double Ln2Lo = -0x1.718432a1b0e26p-35;
constexpr double InvLn2 = 0x1.71547652b82fep+0;
constexpr double Ln10 = 0x1.26bb1bbb55516p+1;
// π/2 in three parts of 33, 33 and 53 bits: k × part is exact for k < 2^20 (Cody and Waite).
constexpr double HalfPi1 = 0x1.921fb54400000p+0;
constexpr double HalfPi2 = 0x1.0b4611a600000p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
// The first 320 bits of 2/π, for reducing large angles exactly (Payne and Hanek).
constexpr uint32_t TwoOverPi[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
                                  0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0};
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

uint32_t Bits(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

uint64_t Bits(double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// 2^k for -1022 <= k <= 1023, exactly.
double PowerOfTwo(int k) { return FromBits(static_cast<uint64_t>(1023 + k) << 52); }

// Bits [first, first + 96) of 2/π (bit 1 is the first after the point), as the top of 128 bits.
unsigned __int128 TwoOverPiWindow(int first) {
    unsigned __int128 window = 0;
    const int word = (first - 1) / 32, shift = (first - 1) % 32;
    for (int i = 0; i < 4; ++i) window = (window << 32) | TwoOverPi[word + i];
    return (window << shift) >> 32;  // 96 bits
}

// |x| = r + q × π/2 with |r| <= π/4 (a little more for large x); r in double precision.
double Reduce(float magnitude, int& quadrant) {
    if (magnitude < 0x1p20f) {
        const double x = magnitude;
        const double k = std::nearbyint(x * (2.0 / Pi));
        quadrant = static_cast<int>(k);
        return ((x - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
    }
    // x = m × 2^e with m a 24-bit integer: only the bits of 2/π from e - 1 on matter mod 4.
    const uint32_t bits = Bits(magnitude);
    const int e = static_cast<int>((bits >> 23) & 0xFF) - 150;
    const uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int first = e >= 2 ? e - 1 : 1;
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * TwoOverPiWindow(first);
    const int point = first + 95 - e;  // binary digits after the point in `product`
    const uint64_t whole = static_cast<uint64_t>(product >> point);
    const uint64_t fraction = static_cast<uint64_t>(product >> (point - 64));  // top 64 fraction bits
    // A fraction of a half or more rounds up to the next quadrant, leaving a negative remainder.
    quadrant = static_cast<int>((whole + (fraction >> 63)) & 3);
    return static_cast<double>(static_cast<int64_t>(fraction)) * 0x1p-64 * HalfPi;
}

// Taylor series on |r| <= π/4 (+ a little), to double precision.
double SinSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

// e^x for |x| <= 745 (beyond: 0 or infinity).
double ExpD(double x) {
    if (x > 709.0) return std::numeric_limits<double>::infinity();
    if (x < -745.0) return 0.0;
    const double k = std::nearbyint(x * InvLn2);
    const double r = (x - k * Ln2Hi) - k * Ln2Lo;  // |r| <= 0.35
    double p = 1.0;  // Σ r^i / i! up to r^13, Horner with the factorials divided in
    for (double n = 13.0; n >= 1.0; n -= 1.0) p = 1.0 + p * r / n;
    const int scale = static_cast<int>(k);
    // Two steps keep each power of two inside the double range.
    return p * PowerOfTwo(scale / 2) * PowerOfTwo(scale - scale / 2);
}

// ln x for finite x > 0.
double LogD(double x) {
    uint64_t bits = Bits(x);
    int e = static_cast<int>((bits >> 52) & 0x7FF);
    if (e == 0) {  // subnormal: scale into the normal range first
        x *= 0x1p64;
        bits = Bits(x);
        e = static_cast<int>((bits >> 52) & 0x7FF) - 64;
    }
    e -= 1023;
    double m = FromBits((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);  // [1, 2)
    if (m > 0x1.6a09e667f3bcdp+0) {  // √2: keep m in [√2/2, √2]
        m *= 0.5;
        ++e;
    }
    const double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.172
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    for (double n = 21.0; n >= 1.0; n -= 2.0) p = p * s2 + 1.0 / n;
    return static_cast<double>(e) * Ln2 + 2.0 * s * p;
}

// atan t for t >= 0 (infinity included).
double AtanD(double t) {
    bool inverted = false;
    if (t > 1.0) {
        t = 1.0 / t;
        inverted = true;
    }
    double offset = 0.0;
    if (t > TanTwelfthPi) {  // atan t = π/6 + atan((t√3 - 1) / (√3 + t))
        t = (t * Sqrt3 - 1.0) / (Sqrt3 + t);
        offset = SixthPi;
    }
    const double t2 = t * t;
    double p = -1.0 / 31.0;
    for (int n = 29; n >= 1; n -= 2) p = p * t2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
    const double a = offset + t * p;
    return inverted ? HalfPi - a : a;
}

float ToFloat(double value) {
    if (value > static_cast<double>(std::numeric_limits<float>::max())) return Infinity;
    if (value < -static_cast<double>(std::numeric_limits<float>::max())) return -Infinity;
    return static_cast<float>(value);
}

// An integer (|y| >= 2^24 always is, and even); `odd` when it is an odd one.
bool IsInteger(float y, bool& odd) {
    const float magnitude = std::fabs(y);
    if (magnitude >= 0x1p24f) {
        odd = false;
        return true;
    }
    const auto whole = static_cast<int32_t>(magnitude);
    odd = (whole & 1) != 0;
    return static_cast<float>(whole) == magnitude;
}

}  // namespace

void SinCos(float x, float* sine, float* cosine) {
    if (std::isnan(x) || std::isinf(x)) {
        *sine = *cosine = Nan;
        return;
    }
    int quadrant = 0;
    const double r = Reduce(std::fabs(x), quadrant);
    const double s = SinSeries(r), c = CosSeries(r);
    double sinValue = 0.0, cosValue = 0.0;
    switch (quadrant & 3) {
        case 0: sinValue = s; cosValue = c; break;
        case 1: sinValue = c; cosValue = -s; break;
        case 2: sinValue = -s; cosValue = -c; break;
        default: sinValue = -c; cosValue = s; break;
    }
    *sine = static_cast<float>(std::signbit(x) ? -sinValue : sinValue);
    *cosine = static_cast<float>(cosValue);
}

float Sin(float x) {
    float s = 0.0f, c = 0.0f;
    SinCos(x, &s, &c);
    return s;
}

float Cos(float x) {
    float s = 0.0f, c = 0.0f;
    SinCos(x, &s, &c);
    return c;
}

float Tan(float x) {
    if (std::isnan(x) || std::isinf(x)) return Nan;
    int quadrant = 0;
    const double r = Reduce(std::fabs(x), quadrant);
    const double t = (quadrant & 1) == 0 ? SinSeries(r) / CosSeries(r) : -CosSeries(r) / SinSeries(r);
    return static_cast<float>(std::signbit(x) ? -t : t);
}

float Atan(float x) {
    if (std::isnan(x)) return x;
    const double a = AtanD(std::fabs(static_cast<double>(x)));
    return static_cast<float>(std::signbit(x) ? -a : a);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return Nan;
    const bool negativeY = std::signbit(y);
    double angle = 0.0;
    if (y == 0.0f) {
        angle = std::signbit(x) ? Pi : 0.0;
    } else if (x == 0.0f) {
        angle = HalfPi;
    } else if (std::isinf(y)) {
        angle = std::isinf(x) ? (x > 0.0f ? Pi / 4.0 : 3.0 * Pi / 4.0) : HalfPi;
    } else if (std::isinf(x)) {
        angle = x > 0.0f ? 0.0 : Pi;
    } else {
        angle = AtanD(std::fabs(static_cast<double>(y)) / std::fabs(static_cast<double>(x)));
        if (x < 0.0f) angle = Pi - angle;
    }
    return static_cast<float>(negativeY ? -angle : angle);
}

float Asin(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return Nan;
    const double d = x;
    const double s = std::sqrt((1.0 - d) * (1.0 + d));
    const double a = s == 0.0 ? HalfPi : AtanD(std::fabs(d) / s);
    return static_cast<float>(std::signbit(x) ? -a : a);
}

float Acos(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return Nan;
    const double d = x;
    const double s = std::sqrt((1.0 - d) * (1.0 + d));
    if (d == 0.0) return static_cast<float>(HalfPi);
    const double a = AtanD(s / std::fabs(d));
    return static_cast<float>(d > 0.0 ? a : Pi - a);
}

float Exp(float x) {
    if (std::isnan(x)) return x;
    return ToFloat(ExpD(x));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    return ToFloat(ExpD(static_cast<double>(x) * Ln2));
}

float Log(float x) {
    if (std::isnan(x) || x < 0.0f) return Nan;
    if (x == 0.0f) return -Infinity;
    if (std::isinf(x)) return x;
    return static_cast<float>(LogD(x));
}

float Log2(float x) {
    if (std::isnan(x) || x < 0.0f) return Nan;
    if (x == 0.0f) return -Infinity;
    if (std::isinf(x)) return x;
    return static_cast<float>(LogD(x) / Ln2);
}

float Log10(float x) {
    if (std::isnan(x) || x < 0.0f) return Nan;
    if (x == 0.0f) return -Infinity;
    if (std::isinf(x)) return x;
    return static_cast<float>(LogD(x) / Ln10);
}

// The special cases are C99's (Annex F.9.4.4).
float Pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return Nan;
    bool odd = false;
    const bool integer = IsInteger(y, odd);
    if (x == 0.0f) {
        const bool keepSign = integer && odd;
        if (y < 0.0f) return keepSign ? std::copysign(Infinity, x) : Infinity;
        return keepSign ? x : 0.0f;
    }
    if (std::isinf(y)) {
        const float magnitude = std::fabs(x);
        if (magnitude == 1.0f) return 1.0f;
        return (magnitude < 1.0f) == (y < 0.0f) ? Infinity : 0.0f;
    }
    if (std::isinf(x)) {
        const bool negative = x < 0.0f && integer && odd;
        const float magnitude = y < 0.0f ? 0.0f : Infinity;
        return negative ? -magnitude : magnitude;
    }
    double sign = 1.0;
    if (x < 0.0f) {
        if (!integer) return Nan;
        if (odd) sign = -1.0;
    }
    const double power = static_cast<double>(y) * LogD(std::fabs(static_cast<double>(x)));
    return ToFloat(sign * ExpD(power));
}

}  // namespace engine::math
