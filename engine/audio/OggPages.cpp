/*
 * Walks a buffer of Ogg pages in two ways. CheckOggStream tests each page's size, checksum, flags,
 * serial and number, returns the first problem as text, and at the end fills in the page count and
 * last granule. FirstOggPackets goes over the same bytes again and joins page segments into
 * packets; it tests only that segments fit the buffer, so it must run on bytes that have passed.
 * Both step on by header, segment table and body length.
 */
#include "engine/audio/OggPages.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/audio/LittleEndian.h"

namespace engine {
namespace {

constexpr size_t HeaderSize = 27;  // up to and including the segment count
constexpr uint8_t Continued = 0x01, Begins = 0x02, Ends = 0x04;

// Each entry is what one top byte leaves after eight shifts, worked out at compile time so that
// Crc needs one lookup a byte. Entry 1 moves up to 0x80000000 and on the eighth step becomes
// 0x04C11DB7.
constexpr std::array<uint32_t, 256> CrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        table[i] = value;
    }
    return table;
}();

// The running value is passed in and returned, so a page can be summed in pieces as if it were one
// run of bytes.
uint32_t Crc(uint32_t crc, std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) crc = (crc << 8) ^ CrcTable[((crc >> 24) ^ byte) & 0xFF];
    return crc;
}

}  // namespace

uint32_t OggCrc(std::span<const uint8_t> bytes) { return Crc(0, bytes); }

std::string CheckOggStream(std::span<const uint8_t> bytes, OggStreamFacts* facts) {
    size_t at = 0;
    int page = 0;
    uint32_t serial = 0;
    int64_t granule = 0;
    bool ended = false;
    while (at < bytes.size()) {
        const std::string where = "page " + std::to_string(page + 1) + " (at byte " + std::to_string(at) + ")";
        if (ended) return "it goes on after the page that ends its stream, at byte " + std::to_string(at);
        const size_t left = bytes.size() - at;
        const uint8_t* header = bytes.data() + at;
        if (left < HeaderSize || std::memcmp(header, "OggS", 4) != 0)
            return page == 0 ? "not an Ogg file (it does not start with \"OggS\")"
                             : where + " is not an Ogg page (damaged or cut short)";
        if (header[4] != 0) return where + " has Ogg version " + std::to_string(header[4]) + ", not 0";
        const size_t segments = header[26];
        // The segment table must fit before the loop below reads it; only its sum gives the body
        // length to test next.
        if (left < HeaderSize + segments) return where + " is cut short";
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += header[HeaderSize + i];
        const size_t size = HeaderSize + segments + body;
        if (left < size) return where + " is cut short: it needs " + std::to_string(size) + " bytes, " +
                                std::to_string(left) + " are left";

        // The checksum covers the whole page with its own four bytes read as zero.
        const uint32_t stored = ReadU32(header + 22);
        static constexpr uint8_t Zero[4] = {0, 0, 0, 0};
        uint32_t crc = Crc(0, {header, 22});
        crc = Crc(crc, Zero);
        // Bytes 0 to 21, four zeros, then 26 to the end: together exactly the page's length.
        crc = Crc(crc, {header + 26, size - 26});
        if (crc != stored) return where + " fails its checksum (the file is damaged)";

        const uint8_t flags = header[5];
        const uint32_t pageSerial = ReadU32(header + 14);
        if (page == 0) {
            if (!(flags & Begins) || (flags & Continued)) return "its first page does not begin a stream";
            serial = pageSerial;
        } else {
            if (flags & Begins) return where + " begins a second stream; a sound holds one";
            if (pageSerial != serial) return where + " belongs to another stream";
        }
        // Numbers in the file count from 0, those in messages from 1: the third page must carry
        // number 2.
        if (ReadU32(header + 18) != static_cast<uint32_t>(page))
            return where + " is numbered " + std::to_string(ReadU32(header + 18)) + ": a page is missing or out of order";
        // A page on which no packet ends carries -1, so the last real position is kept.
        if (const int64_t pageGranule = ReadI64(header + 6); pageGranule != -1) granule = pageGranule;
        ended = (flags & Ends) != 0;
        at += size;
        ++page;
    }
    if (page == 0) return "the file is empty";
    if (!ended) return "its stream stops after page " + std::to_string(page) + " without its end (the file is cut short)";
    if (facts) *facts = {page, granule};
    return {};
}

std::vector<std::vector<uint8_t>> FirstOggPackets(std::span<const uint8_t> bytes, size_t count) {
    std::vector<std::vector<uint8_t>> packets;
    // Lives outside the page loop, so a packet cut by a page's end goes on with the next page's
    // segments. Lacing values 255, 255, 90 make one packet of 600 bytes; a packet of exactly 255
    // bytes is 255, 0.
    std::vector<uint8_t> packet;
    size_t at = 0;
    while (at + HeaderSize <= bytes.size() && packets.size() < count) {
        const uint8_t* header = bytes.data() + at;
        const size_t segments = header[26];
        size_t body = at + HeaderSize + segments;
        for (size_t i = 0; i < segments && packets.size() < count; ++i) {
            const size_t lacing = header[HeaderSize + i];
            if (body + lacing > bytes.size()) return packets;
            packet.insert(packet.end(), bytes.begin() + static_cast<ptrdiff_t>(body),
                          bytes.begin() + static_cast<ptrdiff_t>(body + lacing));
            body += lacing;
            // A lacing value below 255 ends its packet; 255 carries it on.
            if (lacing < 255) packets.push_back(std::exchange(packet, {}));
        }
        size_t size = HeaderSize + segments;
        for (size_t i = 0; i < segments; ++i) size += header[HeaderSize + i];
        at += size;
    }
    return packets;
}

}  // namespace engine
