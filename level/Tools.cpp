/*
 * Shuffles indices by random swaps from the shared generator, so the result depends on its seed
 * and on the draws made before.
 */
#include "level/Tools.h"

#include <cassert>
#include <numeric>
#include <utility>

#include "engine/core/Random.h"

namespace level {

std::vector<int32_t> Tools::GetRandomizedIndices(int32_t count, int32_t randomizationStrength) {
    assert(count >= 0 && "GetRandomizedIndices needs a count of 0 or more");
    if (count <= 0) return {};
    std::vector<int32_t> indices(static_cast<size_t>(count));
    std::iota(indices.begin(), indices.end(), 0);
    engine::Random& random = engine::Random::Shared();
    // Widened before multiplying, so a large count cannot overflow 32 bits. Three indices at
    // strength 5 get 15 swaps.
    const int64_t swaps = static_cast<int64_t>(count) * randomizationStrength;
    for (int64_t n = 0; n < swaps; ++n) {
        const int32_t i = random.Range(0, count);
        const int32_t j = random.Range(0, count);
        std::swap(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(j)]);
    }
    return indices;
}

}  // namespace level
