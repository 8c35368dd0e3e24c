// FloatBits: a float's bit pattern, for keys and exact comparisons.
// memcpy rather than std::bit_cast: the web build's libc++ has no bit_cast.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

inline uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace engine
