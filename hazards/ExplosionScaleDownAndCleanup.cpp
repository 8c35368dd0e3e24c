/*
 * Drives the prop's local scale towards zero from a routine, one step a frame, then destroys the
 * owner.
 */
#include "hazards/ExplosionScaleDownAndCleanup.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace hazards {

engine::Routine ExplosionScaleDownAndCleanup::ScaleDown(float delay, float duration) {
    co_await engine::WaitSeconds{delay};
    engine::Transform& transform = GetTransform();
    // Read after the wait, so the shrinking starts from the size the prop has by then.
    const glm::vec3 start = transform.LocalScale();
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // With a duration of 2.5, a timer of 1 gives 0.4, leaving 60% of the size.
        const float t = std::min(timer / duration, 1.0f);
        if (t >= 1.0f) break;  // gone this frame, never simulated at no size at all
        transform.SetLocalScale(glm::mix(start, glm::vec3(0.0f), t));
        co_await engine::NextFrame{};
    }
    GetScene().Destroy(Owner());
}

}  // namespace hazards
