// The shared seedable pseudo-random generator (xoshiro128**, seeded through splitmix64).
// Bit-identical on every platform: integer arithmetic only, floats built from 24 random bits.
// Every gameplay draw goes through Random::Shared(); the level generator is the one seeder.
// Shared() is process-wide and main-thread only: the number and order of draws decide the
// course, so a draw from anywhere else would change it.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    explicit Random(int32_t seed = 0) { Seed(seed); }

    static Random& Shared();

    void Seed(int32_t seed);

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // Uniform point inside the unit sphere.
    glm::vec3 InsideUnitSphere();
    // Uniform in [0, 1].
    float Value();

    uint32_t NextUInt();

private:
    uint32_t state[4];
};

}  // namespace engine
