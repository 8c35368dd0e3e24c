// Clips for the audio tests: made in code, of a known length and level.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio_test {

// A mono clip holding `value` in every frame.
inline AudioClip ConstantClip(const char* name, int sampleRate, int frames, int16_t value = 8192) {
    return AudioClip(name, sampleRate, 1, std::vector<int16_t>(static_cast<size_t>(frames), value));
}

// The bytes of a sound in tests/fixtures/audio.
inline std::vector<uint8_t> SoundFixture(const std::string& name) {
    std::ifstream in(std::string(DOWNRUSH_FIXTURES_DIR) + "/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::audio_test
