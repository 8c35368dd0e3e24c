// The desktop sound backend on SDL's "dummy" driver, which plays to nowhere at the device's
// pace: the queue is kept about Latency ahead and voices move on as sound is queued.
#include <stdlib.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlVibration.h"

namespace engine {
namespace {

TEST(SdlAudio, KeepsTheQueueLevelAndMovesVoicesOn) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = SdlAudio::Open(&error);
    ::unsetenv("SDL_AUDIODRIVER");
    if (!audio) GTEST_SKIP() << "SDL has no dummy sound driver here: " << error;
    EXPECT_NE(audio->Describe().find("dummy"), std::string::npos);

    const AudioClip clip("tone", 22050, 1, std::vector<int16_t>(22050, 1000));
    Mixer mixer;
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, &clip);
    mixer.Play(voice);

    const auto target = static_cast<int64_t>(SdlAudio::Latency * audio->SampleRate());
    audio->Pump(mixer, 0.0);
    EXPECT_LE(audio->QueuedFrames(), target);  // the device may have taken a block already
    EXPECT_GT(audio->QueuedFrames(), target / 2);
    EXPECT_NEAR(mixer.Position(voice), SdlAudio::Latency, 1e-3);
    audio->Pump(mixer, 0.0);  // full: nothing more is mixed
    EXPECT_NEAR(mixer.Position(voice), SdlAudio::Latency, 1e-3);
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        audio->Pump(mixer, 0.0);
    }
    EXPECT_LE(audio->QueuedFrames(), target);
    EXPECT_GT(mixer.Position(voice), SdlAudio::Latency + 0.05);
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

// Without a controller connected a pattern does nothing, and says so.
TEST(SdlVibration, PlaysNothingWithoutAController) {
    ::setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
    std::string error;
    auto haptics = SdlVibration::Open(&error);
    ::unsetenv("SDL_JOYSTICK_DISABLE_UDEV");
    if (!haptics) GTEST_SKIP() << error;
    haptics->Play(HapticPattern::Heavy);
    if (SDL_NumJoysticks() == 0) {
        EXPECT_EQ(haptics->Describe(), "controller rumble (none connected)");
    }
}

}  // namespace
}  // namespace engine
