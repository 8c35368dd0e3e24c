// The Ogg container around a Vorbis sound, checked before the decoder sees a byte. The
// decoder (stb_vorbis) trusts its input and skips Ogg's checksums, so a damaged file could
// lead it astray; every page here must carry a correct CRC, follow the one before it without a
// gap, belong to the one stream the file holds and be numbered in order, from the page that
// begins the stream to the page that ends it, with nothing after. Random damage (a flipped
// bit, a cut or a copy that stopped short) is therefore refused with what is wrong.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Ogg's CRC-32 (polynomial 0x04C11DB7, no reflection, starting at 0) of `bytes`.
uint32_t OggCrc(std::span<const uint8_t> bytes);

struct OggStreamFacts {
    int pages = 0;
    int64_t lastGranule = 0;  // the end page's granule position: the sound's length in frames
};

// Empty when `bytes` is one whole, intact logical Ogg stream; else what is wrong
// ("page 3 (at byte 8192) fails its checksum").
std::string CheckOggStream(std::span<const uint8_t> bytes, OggStreamFacts* facts = nullptr);

// The stream's first `count` packets, joined across pages; fewer when it holds fewer. For a
// stream CheckOggStream passed.
std::vector<std::vector<uint8_t>> FirstOggPackets(std::span<const uint8_t> bytes, size_t count);

}  // namespace engine
