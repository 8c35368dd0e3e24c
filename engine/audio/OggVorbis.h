// Ogg Vorbis sounds, decoded whole into 16-bit PCM when a clip loads: what the game's sounds
// are stored as (a tenth of their size as WAV). The container is checked first (OggPages.h),
// so the decoder, stb_vorbis, only ever reads an intact stream; what it then finds wrong, or
// a sound the mixer cannot play, is an error too. Desktop and web decode alike.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/audio/Wav.h"

namespace engine {

// Mono or stereo, 8000 to 192000 Hz, at most MaxOggSeconds long. On failure returns nothing
// and sets `error` to what is wrong ("page 2 (at byte 4211) fails its checksum …").
std::optional<PcmSound> DecodeOggVorbis(std::span<const uint8_t> bytes, std::string& error);

inline constexpr int MaxOggSeconds = 600;

}  // namespace engine
