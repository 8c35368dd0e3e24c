// CourseReport: a placed course as text — one line per chunk in placement order (template
// id, world position in metres, world rotation as Euler degrees, three decimals) and a 64-bit
// fingerprint of those lines. Equal courses give equal reports on every platform; tools print
// them and tests compare them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelGenerator.h"

namespace level {

struct CourseReport {
    std::vector<std::string> lines;
    uint64_t fingerprint = 0;

    // "fingerprint 0123456789abcdef"
    std::string FingerprintLine() const;
};

// "chunks/straight  position 0.000 -2.500 48.000  rotation 0.000 30.000 0.000"
std::string DescribePlacedChunk(const PlacedChunk& chunk);
CourseReport ReportCourse(const LevelGenerator& generator);
// FNV-1a over the lines, each followed by a newline.
uint64_t FingerprintOf(const std::vector<std::string>& lines);

}  // namespace level
