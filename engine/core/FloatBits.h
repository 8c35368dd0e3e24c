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

// The same bits as another type of the same size (a double's as a uint64_t and back).
template <class To, class From>
To BitCopy(const From& value) {
    static_assert(sizeof(To) == sizeof(From));
    To to{};
    std::memcpy(&to, &value, sizeof to);
    return to;
}

}  // namespace engine
