/*
 * Runs each bounce as its own routine, which writes the local scale afresh every frame from a base
 * read once at its start, so rounding does not build up.
 */
#include "hazards/ScaleBounce.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace hazards {

void ScaleBounce::Reflect(engine::Reflector& r) {
    r.Field("m_bounceCurve", bounceCurve, {.tooltip = "scale added, times the diff, over the bounce's 0..1; ends at 0"});
    r.Field("bounceOnCollision", bounceOnCollision, {.tooltip = "the diff of a bounce when hit; zero: none"});
    r.Field("bounceDuration", bounceDuration, {.tooltip = "seconds"});
}

void ScaleBounce::OnCollisionEnter(const engine::Collision&) {
    if (bounceOnCollision != glm::vec3(0.0f)) Bounce(bounceOnCollision, bounceDuration);
}

engine::Routine ScaleBounce::Bouncing(glm::vec3 diff, float duration) {
    engine::Transform& transform = GetTransform();
    const glm::vec3 base = transform.LocalScale();
    float timer = 0.0f;
    // A duration of zero or less skips the loop, so the division below never sees zero.
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // The clamp makes the last step land on the curve's end even when the frame overshoots.
        // With base 1, diff 0.2 and a curve value of 0.5 the scale is 1.1.
        transform.SetLocalScale(base + diff * bounceCurve.Evaluate(std::clamp(timer / duration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

}  // namespace hazards
