/*
 * Checks that index shuffling takes an exact number of draws from the shared generator and always
 * yields a permutation. Both tests seed that generator first, since the draw count and the replay
 * mean nothing from an unknown state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "level/Tools.h"
#include "tests/level/LevelFixtures.h"

namespace level {
namespace {

using testing::DrawsSince;

TEST(GetRandomizedIndices, MakesTwoDrawsPerTranspositionAndReturnsAPermutation) {
    struct Case {
        int32_t count;
        int32_t strength;
        int draws;
    };
    // Expected draws are count * strength * 2, so 4 x 5 gives 20 swaps and 40 draws. One element
    // still draws 10 times, while a zero or negative strength draws nothing.
    const Case cases[] = {{0, 5, 0}, {1, 5, 10}, {3, 0, 0}, {3, -2, 0}, {4, 5, 40}, {60, 5, 600}, {7, 1, 14}};
    for (const Case& c : cases) {
        engine::Random::Shared().Seed(11);
        std::vector<int32_t> indices = Tools::GetRandomizedIndices(c.count, c.strength);
        EXPECT_EQ(DrawsSince(11), c.draws) << c.count << " x " << c.strength;
        ASSERT_EQ(indices.size(), static_cast<size_t>(c.count));
        std::vector<int32_t> sorted = indices;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int32_t> identity(sorted.size());
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(sorted, identity);
        if (c.strength <= 0) {
            EXPECT_EQ(indices, identity);
        }
    }
}

TEST(GetRandomizedIndices, DrawsIBeforeJInEachTransposition) {
    engine::Random::Shared().Seed(3);
    const std::vector<int32_t> shuffled = Tools::GetRandomizedIndices(5, 2);
    engine::Random reference(3);
    std::vector<int32_t> expected{0, 1, 2, 3, 4};
    // 5 indices at strength 2 make 10 swaps.
    for (int n = 0; n < 10; ++n) {
        const int32_t i = reference.Range(0, 5);
        const int32_t j = reference.Range(0, 5);
        std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(j)]);
    }
    EXPECT_EQ(shuffled, expected);
}

}  // namespace
}  // namespace level
