// The headless platform: no window, no sound, no graphics surface; every frame lasts the
// same fixed time, so every run of the same content and flags is the same run. The screen
// it reports is a phone held upright unless told otherwise. Events come only from QueueEvent
// (scripted input).
#pragma once

#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    static constexpr float DefaultFrameTime = 1.0f / 60.0f;

    struct Settings {
        float frameTime = DefaultFrameTime;
        int width = Screen::DefaultWidth;
        int height = Screen::DefaultHeight;
        float dotsPerInch = Screen::DefaultDotsPerInch;
    };

    HeadlessPlatform() : HeadlessPlatform(Settings{}) {}
    explicit HeadlessPlatform(const Settings& settings) : settings(settings) {}

    float FrameTime() const { return settings.frameTime; }
    std::string Describe() const override { return "headless"; }
    void Run(const FrameCallback& onFrame) override;

private:
    Settings settings;
    std::vector<PlatformEvent> events;
};

}  // namespace engine
