#include "template/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game_template {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void TimeManager::SetTimeScale(float scale) {
    scale = std::isnan(scale) ? 1.0f : std::clamp(scale, 0.0f, 1.0f);
    engine::Time::SetTimeScale(scale);
    // Back at 1 exactly the default step, not one rebuilt from a float product.
    engine::Time::SetFixedDeltaTime(scale >= 1.0f ? engine::Time::DefaultFixedStep : engine::Time::DefaultFixedStep * scale);
}

void TimeManager::Awake() { SetTimeScale(1.0f); }

void TimeManager::SlowMotionInOut(float timeScaleTarget, float duration, float easeInDuration, float easeOutDuration) {
    slowmo = true;
    StopAllRoutines();
    StartRoutine(InOut(timeScaleTarget, duration, easeInDuration, easeOutDuration));
}

void TimeManager::SlowMotionIn(float timeScaleTarget, float easeInDuration) {
    slowmo = true;
    StopAllRoutines();
    StartRoutine(Ramp(timeScaleTarget, easeInDuration, false));
}

void TimeManager::SlowMotionOut(float easeOutDuration) {
    StopAllRoutines();
    StartRoutine(Ramp(1.0f, easeOutDuration, true));
}

engine::Routine TimeManager::InOut(float target, float duration, float easeIn, float easeOut) {
    // Each step starts from the scale of the moment, so the ramp closes in faster than a
    // straight line and lands on the target with the last step.
    for (float elapsed = 0.0f; elapsed < easeIn;) {
        elapsed += engine::Time::UnscaledDeltaTime();
        SetTimeScale(Lerp(engine::Time::TimeScale(), target, elapsed / easeIn));
        co_await engine::NextFrame{};
    }
    SetTimeScale(target);
    co_await engine::WaitRealSeconds{duration};
    slowmo = false;
    // Frames, not physics steps: at a time scale of 0 no step would ever come.
    for (float elapsed = 0.0f; elapsed < easeOut;) {
        elapsed += engine::Time::UnscaledDeltaTime();
        SetTimeScale(Lerp(engine::Time::TimeScale(), 1.0f, elapsed / easeOut));
        co_await engine::NextFrame{};
    }
    SetTimeScale(1.0f);
}

engine::Routine TimeManager::Ramp(float target, float ease, bool endsSlowmo) {
    const float start = engine::Time::TimeScale();
    for (float elapsed = 0.0f; elapsed < ease;) {
        elapsed += engine::Time::UnscaledDeltaTime();
        SetTimeScale(Lerp(start, target, elapsed / ease));
        co_await engine::NextFrame{};
    }
    SetTimeScale(target);
    if (endsSlowmo) slowmo = false;
}

}  // namespace game_template
