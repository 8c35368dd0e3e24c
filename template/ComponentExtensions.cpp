/*
 * Builds delayed and polled callbacks as coroutines. Invoke and StartPolling start a routine on
 * the given component and return the id it can be stopped by; both routines share Wait, which
 * picks the clock.
 */
#include "template/ComponentExtensions.h"

namespace game_template {
namespace {

engine::Routine Wait(float seconds, bool useTimeScale) {
    if (useTimeScale) co_await engine::WaitSeconds{seconds};
    else co_await engine::WaitRealSeconds{seconds};
}

}  // namespace

// The callback is taken by value because the coroutine outlives the call that made it. Whatever it
// captures by reference or pointer must last until it runs.
engine::Routine HelperRoutines::InvokeRoutine(std::function<void()> callback, float time, bool useTimeScale) {
    co_await Wait(time, useTimeScale);
    if (callback) callback();
}

engine::Routine HelperRoutines::PollingRoutine(std::function<bool()> checkCondition, std::function<void()> callback,
                                               float pollingInterval, bool useTimeScale) {
    // Checked before any wait. With an interval of 0.5 and a condition that comes true at 0.7 s,
    // the callback runs at about 1 s.
    while (checkCondition && !checkCondition()) {
        // Each pass must suspend, or the loop would hold up the frame.
        if (pollingInterval > 0.0f) co_await Wait(pollingInterval, useTimeScale);
        else co_await engine::NextFrame{};
    }
    if (callback) callback();
}

engine::RoutineId Invoke(engine::Component& component, std::function<void()> callback, float time, bool useTimeScale) {
    return component.StartRoutine(HelperRoutines::InvokeRoutine(std::move(callback), time, useTimeScale));
}

engine::RoutineId StartPolling(engine::Component& component, std::function<bool()> checkCondition,
                               std::function<void()> callback, float pollingInterval, bool useTimeScale) {
    return component.StartRoutine(
        HelperRoutines::PollingRoutine(std::move(checkCondition), std::move(callback), pollingInterval, useTimeScale));
}

glm::vec3 RandomRange(const glm::vec3& min, const glm::vec3& max, const std::function<float(float, float)>& draw) {
    // Braces fix the order of the draws as x, y, z, so a seeded generator gives repeatable
    // vectors.
    return {draw(min.x, max.x), draw(min.y, max.y), draw(min.z, max.z)};
}

}  // namespace game_template
