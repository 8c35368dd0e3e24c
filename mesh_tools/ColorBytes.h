// Float colours (0..1) ↔ byte colours (0..255), the one conversion both mesh accumulators use:
// clamp, scale by 255, round to nearest with ties to even.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"

namespace mesh_tools {

inline uint8_t ChannelToByte(float value) {
    // NaN clamps to 0 rather than reaching the cast.
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

inline engine::Color32 ToBytes(const engine::Color& c) {
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

inline engine::Color ToFloats(const engine::Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

inline constexpr engine::Color32 White32{255, 255, 255, 255};

}  // namespace mesh_tools
