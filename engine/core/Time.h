// Game time, as gameplay reads it. All values in seconds.
// "Scaled" time follows the time scale (0 pauses it, and with it the physics steps);
// "unscaled" (real) time does not. Inside a physics step DeltaTime() is the fixed step.
//
// The fixed step is the game time one physics step covers (0.02 s). Slow motion shortens it
// with the time scale (SetFixedDeltaTime(DefaultFixedStep * scale)), so that steps keep
// coming at the same real rate and motion stays smooth; it never goes below MinFixedStep,
// so a time scale of 0 cannot ask for steps of nothing.
//
// There is one clock for the process and it belongs to the scene: constructing a Scene
// resets it (every time and count back to 0, the time scale to 1), so a second scene —
// even one made while another lives, as a test or a tool might — restarts the clock of
// both. Main thread only; nothing here is locked.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    int64_t levelLoadFrame = 0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    int64_t stepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float DefaultFixedStep = 0.02f;
    static constexpr float MaxFrameTime = 1.0f / 3.0f;  // longer frames are clamped
    static constexpr float MinFixedStep = DefaultFixedStep * 0.01f;

    static float DeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static double ScaledTime() { return state.scaledTime; }
    static double UnscaledTime() { return state.unscaledTime; }
    static double FixedTime() { return state.fixedTime; }
    static double TimeSinceLevelLoad() { return state.scaledTime - state.levelLoadTime; }
    // Frames begun since the level started: 0 in the frame that started it.
    static int64_t FramesSinceLevelLoad() { return state.frameCount - state.levelLoadFrame; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0.0f ? 0.0f : scale; }
    // Seconds of game time per physics step, at least MinFixedStep (a NaN reads as the default).
    static void SetFixedDeltaTime(float seconds) {
        state.fixedDeltaTime = seconds >= MinFixedStep ? seconds : (seconds < MinFixedStep ? MinFixedStep : DefaultFixedStep);
    }
    static int64_t FrameCount() { return state.frameCount; }
    // Physics steps taken since the scene began.
    static int64_t StepCount() { return state.stepCount; }
    static bool InFixedStep() { return state.inFixedStep; }
    // The whole clock, for replays: taken before a frame of a recorded run and set again before
    // the same frame of its replay, so that every time and count computed after it (waits'
    // deadlines, race times) comes out to the bit as it did.
    static const TimeState& Clock() { return state; }
    static void SetClock(const TimeState& clock) {
        state = clock;
        state.inFixedStep = false;
    }
    // A level starts now: TimeSinceLevelLoad and FramesSinceLevelLoad count from here, and the
    // physics steps begin a fresh grid (the next one comes after a whole fixed step of game
    // time), so what the level does frame by frame does not depend on what came before it.
    static void MarkLevelLoaded() {
        state.levelLoadTime = state.scaledTime;
        state.levelLoadFrame = state.frameCount;
        state.fixedAccumulator = 0.0;
        state.fixedTime = state.scaledTime;
    }

private:
    friend class Scene;
    using State = TimeState;
    static inline State state;
};

}  // namespace engine
