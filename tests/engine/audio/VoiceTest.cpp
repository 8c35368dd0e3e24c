// Voices: a sound plays for as long as its clip lasts (at its pitch), loops until stopped, and
// mixes to both sides without clicks or clipping.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace engine {
namespace {

using audio_test::ConstantClip;

// One step of the scene's clock; the frame counts and times below are worked out from it.
constexpr float FrameTime = 1.0f / 60.0f;

// Frames run until the source stops playing (at most `limit`).
int FramesUntilSilent(Scene& scene, const AudioSource& source, int limit = 1000) {
    int frames = 0;
    // The limit ends the loop for a source that does not stop by itself, so a failure shows up as
    // a wrong count and not as a hang.
    while (source.IsPlaying() && frames < limit) {
        scene.RunFrame(FrameTime);
        ++frames;
    }
    return frames;
}

// The length on the clock is the clip's length divided by the pitch: one second at pitch 2 lasts
// 0.5 s, or 30 frames, and at pitch 0.5 it lasts 120.
struct LengthCase {
    float pitch;
    int expectedFrames;  // of 1/60 s, for a clip of one second
};

TEST(Voice, StopsPlayingWhenItsClipWouldEnd) {
    // Sources keep a pointer to the clip, so it is declared outside the loop and outlives each
    // scene.
    const AudioClip clip = ConstantClip("one second", 44100, 44100);
    for (const LengthCase c : {LengthCase{1.0f, 60}, LengthCase{2.0f, 30}, LengthCase{0.5f, 120}}) {
        Scene scene;
        auto* source = scene.CreateObject("Voice").AddComponent<AudioSource>();
        source->SetClip(&clip);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(scene, *source), c.expectedFrames) << "pitch " << c.pitch;
    }
}

TEST(Voice, LoopsUntilStoppedAndPlayRestartsFromTheBeginning) {
    const AudioClip clip = ConstantClip("short", 48000, 4800);  // 0.1 s
    Scene scene;
    auto* source = scene.CreateObject("Voice").AddComponent<AudioSource>();
    source->SetClip(&clip);
    source->SetLoop(true);
    source->Play();
    for (int i = 0; i < 31; ++i) scene.RunFrame(FrameTime);
    EXPECT_TRUE(source->IsPlaying());
    // 31 frames are about 0.517 s. The 0.1 s clip has gone round five times by then, so the
    // position is what remains after 0.5 s, about 0.017 s.
    EXPECT_NEAR(source->Time(), 31 * FrameTime - 0.5, 1e-4);
    // Called while still playing: it goes back to the start and does not carry on from the current
    // place.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Voice, DisablingOrDeactivatingStopsItAndInactiveSourcesDoNotStart) {
    const AudioClip clip = ConstantClip("long", 8000, 80000);
    Scene scene;
    SceneObject& object = scene.CreateObject("Voice");
    auto* source = object.AddComponent<AudioSource>();
    source->SetClip(&clip);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    // Started again so that the deactivation below has a playing source to stop.
    source->Play();
    object.SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // The component itself is enabled now and only its object is off, which is enough for Play to
    // be refused with a message.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("Voice (AudioSource): cannot play while disabled or inactive"));
}

// A source holds a voice from the moment it is on the object, played or not, hence two voices
// before anything sounds.
TEST(Voice, DestroyedSourcesGiveTheirVoiceBack) {
    const AudioClip clip = ConstantClip("long", 8000, 80000);
    Scene scene;
    SceneObject& object = scene.CreateObject("Voice");
    object.AddComponent<AudioSource>()->SetClip(&clip);
    object.AddComponent<AudioSource>()->SetClip(&clip);
    Mixer& mixer = AudioSystem::Of(scene).GetMixer();
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    scene.Destroy(object);
    // Running a frame carries the destruction out; the voices are given back then.
    scene.RunFrame(FrameTime);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// 16384 is half of full scale and the volume is a half, so each side gets 0.25.
TEST(Mixer, MonoGoesToBothSidesAtItsVolumeAndResamples) {
    const AudioClip clip = ConstantClip("level", 24000, 2400, 16384);  // 0.5 full scale, 0.1 s
    Mixer mixer;
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, &clip);
    mixer.SetVolume(voice, 0.5f);
    mixer.Play(voice);
    // Samples are left and right in turn. The clip's 2400 frames at 24 kHz become 4800 at 48 kHz,
    // or 9600 floats, and 200 more lie past its end. The buffer starts at 1 so that a 0 there
    // proves the mixer wrote the silence.
    std::vector<float> out(2 * 4800 + 200, 1.0f);  // longer than the clip at 48 kHz
    mixer.Mix(out, 48000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 4700], 0.25f);
    EXPECT_EQ(out[2 * 4800 + 10], 0.0f);  // ended after 0.1 s of output
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, StopsAndVolumeChangesGlideInsteadOfClicking) {
    const AudioClip clip = ConstantClip("level", 48000, 48000, 32767);
    Mixer mixer;
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, &clip);
    mixer.Play(voice);
    std::vector<float> out(2 * 256);
    // Brings the voice to its full level first, so that the next slice holds nothing but the
    // change of volume.
    mixer.Mix(out, 48000);
    mixer.SetVolume(voice, 0.2f);
    mixer.Mix(out, 48000);
    float largestJump = 0.0f;
    // Steps of two compare a sample with the one before it on the same side. Spread over the
    // slice, the drop of 0.8 is about 0.003 a frame; done at once it would be a jump of 0.8.
    for (size_t i = 2; i < out.size(); i += 2) largestJump = std::max(largestJump, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(largestJump, 0.02f);
    EXPECT_NEAR(out[out.size() - 2], 0.2f, 1e-4);

    mixer.Stop(voice);
    // The voice counts as stopped at once, although its fade still sounds in the next slice.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Mix(out, 48000);
    EXPECT_GT(out[0], 0.15f);  // still fading out...
    EXPECT_EQ(out[out.size() - 2], 0.0f);  // ...and silent within the slice
}

TEST(Mixer, LoudSumsAreLimitedAndStaleIdsChangeNothing) {
    const AudioClip clip = ConstantClip("loud", 48000, 48000, 30000);
    Mixer mixer;
    std::vector<VoiceId> voices;
    for (int i = 0; i < 8; ++i) {
        voices.push_back(mixer.CreateVoice());
        mixer.SetClip(voices.back(), &clip);
        mixer.Play(voices.back());
    }
    // Eight voices of 30000 / 32768 add up to about 7.3, far over full scale; the output must stay
    // loud and yet not pass 1.
    std::vector<float> out(2 * 64);
    mixer.Mix(out, 48000);
    for (float sample : out) {
        EXPECT_LE(sample, 1.0f);
        EXPECT_GT(sample, 0.95f);
    }
    const VoiceId stale = voices[0];
    mixer.DestroyVoice(stale);
    const VoiceId reused = mixer.CreateVoice();
    // The new voice takes the freed slot, so the index alone cannot tell the two ids apart. If
    // only the index were compared, stopping the stale id below would silence the new voice.
    EXPECT_EQ(reused.index, stale.index);
    mixer.SetClip(reused, &clip);
    mixer.Play(reused);
    mixer.Stop(stale);
    EXPECT_TRUE(mixer.IsPlaying(reused));
    EXPECT_FALSE(mixer.IsPlaying(stale));
}

}  // namespace
}  // namespace engine
