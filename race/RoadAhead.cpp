/*
 * Samples the ground with a row of downward rays across the way ahead and reduces the hits to one
 * stretch of road, measured sideways from the heading line. YawTo turns such a stretch into a
 * world yaw to steer by, and Heading supplies the flat unit direction that both expect.
 */
#include "race/RoadAhead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

#include <glm/geometric.hpp>

namespace race {

bool RoadAhead::Span(const engine::PhysicsWorld& world, const glm::vec3& position, const glm::vec3& heading,
                     float distance, float halfWidth, int rays, RoadSpan& span) {
    // At least two rays, since the spacing divides by rays - 1; at most MaxRays, the size of the
    // arrays below.
    rays = std::clamp(rays, 2, MaxRays);
    // Points right of the heading: +z gives +x.
    const glm::vec3 side{heading.z, 0.0f, -heading.x};
    // Five rays over a half width of 10 stand 5 apart, at -10, -5, 0, 5 and 10.
    const float step = 2.0f * halfWidth / static_cast<float>(rays - 1);
    glm::vec3 from[MaxRays];
    for (int i = 0; i < rays; ++i) {
        const float offset = -halfWidth + step * static_cast<float>(i);
        from[i] = position + heading * distance + side * offset + glm::vec3(0.0f, 12.0f, 0.0f);
    }
    std::optional<engine::QueryHit> ground[MaxRays];
    world.RaycastMany(std::span(from, rays), {0.0f, -1.0f, 0.0f}, 45.0f, std::span(ground, rays), GroundMask,
                      engine::QueryTriggers::Ignore);
    // A ray starts 12 above the car's height and reaches 33 below it, but only ground from 30
    // below to 6 above counts as road.
    bool hit[MaxRays];
    for (int i = 0; i < rays; ++i)
        hit[i] = ground[i] && ground[i]->point.y < position.y + 6.0f && ground[i]->point.y > position.y - 30.0f;
    const int centre = rays / 2;
    int best = -1;
    // The hit nearest the middle ray wins, the left one on a tie. The span then grows from it both
    // ways up to the first miss, so road beyond a gap is ignored.
    for (int i = 0; i < rays; ++i)
        if (hit[i] && (best < 0 || std::abs(i - centre) < std::abs(best - centre))) best = i;
    if (best < 0) return false;
    int lo = best, hi = best;
    while (lo > 0 && hit[lo - 1]) --lo;
    while (hi < rays - 1 && hit[hi + 1]) ++hi;
    span.left = -halfWidth + step * static_cast<float>(lo);
    span.right = -halfWidth + step * static_cast<float>(hi);
    return true;
}

float RoadAhead::YawTo(const glm::vec3& heading, float distance, const RoadSpan& span, float margin,
                       float lane) {
    // The max keeps the bounds in order when the road is narrower than two margins; std::clamp
    // requires that.
    const float lo = span.left + margin, hi = std::max(span.right - margin, lo);
    const float offset = std::clamp(span.Middle() + lane, lo, hi);
    const glm::vec3 side{heading.z, 0.0f, -heading.x};
    const glm::vec3 to = heading * distance + side * offset;
    return glm::degrees(std::atan2(to.x, to.z));
}

glm::vec3 RoadAhead::Heading(const glm::vec3& velocity, const glm::vec3& fallback) {
    glm::vec3 v{velocity.x, 0.0f, velocity.z};
    // A slow car's velocity is too unsteady a direction, so the fallback is used, and +z when that
    // is nearly vertical.
    if (glm::length(v) > 2.0f) return glm::normalize(v);
    v = {fallback.x, 0.0f, fallback.z};
    return glm::length(v) > 0.01f ? glm::normalize(v) : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace race
