// Tools: small helpers shared by the course generator, the race controller and the car
// collection.
#pragma once

#include <cstdint>
#include <vector>

namespace level {

struct Tools {
    // 0 … count − 1 shuffled by count × randomizationStrength random transpositions (not a
    // Fisher–Yates shuffle). Each transposition draws i, then j, from the shared generator:
    // exactly 2 × count × randomizationStrength integer draws, a count courses depend on.
    static std::vector<int32_t> GetRandomizedIndices(int32_t count, int32_t randomizationStrength = 5);
};

}  // namespace level
