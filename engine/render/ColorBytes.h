// Colours of floats (0..1) to bytes (0..255), for vertex colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// Clamps before scaling, so values outside 0..1 cannot wrap round in a byte; 0.5 gives 127.5,
// rounded to 128.
inline Color32 ToColor32(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return Color32{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// `t` is not clamped: beyond 0..1 it extrapolates, and ToColor32 limits the result.
inline Color32 LerpColor(const Color& a, const Color& b, float t) {
    return ToColor32(Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

}  // namespace engine
