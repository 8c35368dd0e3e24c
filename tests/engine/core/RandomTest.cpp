#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedGivesThePinnedSequence) {
    // Pinned values: a change here changes every course the game builds.
    Random random(1);
    EXPECT_EQ(random.NextUInt(), 1695105466u);
    EXPECT_EQ(random.NextUInt(), 1423115009u);
    EXPECT_EQ(random.NextUInt(), 634581793u);
    Random pinned(42);
    EXPECT_EQ(pinned.Range(0, 1000), 413);
    EXPECT_EQ(pinned.Range(0, 1000), 969);
    EXPECT_FLOAT_EQ(pinned.Range(0.0f, 1.0f), 0.00398397492f);
    pinned.Seed(1);
    EXPECT_EQ(pinned.NextUInt(), 1695105466u);
}

TEST(Random, DrawsStayInTheirRanges) {
    Random random(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        const int32_t n = random.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        sawMin |= n == 3;
        const float f = random.Range(-2.0f, 5.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-5, -4), -5);
}

// The point's coordinates are drawn x, then y, then z, with every compiler (the order of a
// call's arguments is not fixed in C++, and g++ and clang differ).
TEST(RandomTest, InsideUnitSphereDrawsXThenYThenZ) {
    Random sphere(5), plain(5);
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = sphere.InsideUnitSphere();
        glm::vec3 drawn;
        do {
            drawn.x = plain.Range(-1.0f, 1.0f);
            drawn.y = plain.Range(-1.0f, 1.0f);
            drawn.z = plain.Range(-1.0f, 1.0f);
        } while (glm::dot(drawn, drawn) > 1.0f);
        EXPECT_EQ(p, drawn);
    }
}

}  // namespace
}  // namespace engine
