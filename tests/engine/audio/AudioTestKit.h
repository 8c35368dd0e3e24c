// Clips for the audio tests: made in code, of a known length and level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio_test {

// A mono clip holding `value` in every frame.
inline AudioClip ConstantClip(const char* name, int sampleRate, int frames, int16_t value = 8192) {
    return AudioClip(name, sampleRate, 1, std::vector<int16_t>(static_cast<size_t>(frames), value));
}

}  // namespace engine::audio_test
