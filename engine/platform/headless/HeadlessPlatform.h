// The headless platform: no window, no sound; drives the frame loop with a fixed frame time so
// that every run of the same content and flags is the same run.
#pragma once

#include <cstdint>

namespace engine {

class Scene;

class HeadlessPlatform {
public:
    static constexpr float DefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessPlatform(float frameTime = DefaultFrameTime) : frameTime(frameTime) {}

    float FrameTime() const { return frameTime; }
    // Runs `frames` frames of the scene.
    void Run(Scene& scene, int64_t frames) const;

private:
    float frameTime;
};

}  // namespace engine
