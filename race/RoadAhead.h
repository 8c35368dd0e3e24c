// RoadAhead: where the road is ahead of a car, found the way a driver's eye would — rays cast
// straight down onto the Ground layer across the way ahead. The opponents' drivers and the
// autopilot steer by it. Allocates nothing.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace race {

struct RoadSpan {
    float left = 0.0f;   // metres from the heading line, negative to the left
    float right = 0.0f;
    float Middle() const { return 0.5f * (left + right); }
};

class RoadAhead {
public:
    static constexpr engine::LayerMask GroundMask = engine::LayerBit(8);
    static constexpr int MaxRays = 31;

    // Across the heading `distance` metres ahead of `position`, `rays` rays (at most MaxRays)
    // spread over ±`halfWidth`: the stretch of road nearest the heading line, at a height a car
    // at `position` can reach (a drop ahead counts, a bridge high above does not). False over a
    // gap or past the end of the course. `heading` is horizontal and of unit length.
    static bool Span(const engine::PhysicsWorld& world, const glm::vec3& position, const glm::vec3& heading,
                     float distance, float halfWidth, int rays, RoadSpan& span);
    // The world yaw (degrees, 0 along +z) to a point of the span `distance` ahead: `lane`
    // metres right of the road's middle, kept `margin` metres inside its edges.
    static float YawTo(const glm::vec3& heading, float distance, const RoadSpan& span, float margin,
                       float lane = 0.0f);
    // The horizontal direction of travel: the velocity's, or `fallback` when slower than 2 m/s.
    static glm::vec3 Heading(const glm::vec3& velocity, const glm::vec3& fallback);
};

}  // namespace race
