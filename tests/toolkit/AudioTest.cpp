// The audio module: the stored switches, busy sound voices, music restarts and fade-outs in
// unscaled time, including the two cases where a fade-out must not win (a forced restart,
// and the music switched off during the fade).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/toolkit/AudioHapticTestKit.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/SoundOnEvent.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;

using AudioTest = testing::AudioHapticTest;

TEST_F(AudioTest, AFirstStartWritesBothSwitchesAndTheSetupBuildsTheVoices) {
    // The in-memory folder is empty, so both switches take their default of on and are written
    // during Start, before anything changes them.
    Start();
    EXPECT_EQ(files.Files().at("Settings"), R"({"MusicEnabled":"true","SfxEnabled":"true"})");
    EXPECT_TRUE(TheAudio().MusicEnabled());
    EXPECT_TRUE(TheAudio().SfxEnabled());
    // Voices live under Bootstrap/Audio/sfx and .../music, named by the clips.
    engine::SceneObject* sfx = scene->Find("Bootstrap/Audio/sfx");
    ASSERT_NE(sfx, nullptr);
    std::vector<std::string> names;
    for (const engine::SceneObject* child : sfx->Children()) names.push_back(child->Name());
    // The kit lists the coin clip twice, which gives two voices of that id, so two coins can sound
    // together.
    EXPECT_THAT(names, ElementsAre("coin", "coin", "click"));
    EXPECT_EQ(TheAudio().Music().size(), 2u);
    for (const AudioAndVolume& voice : TheAudio().Sfx()) {
        EXPECT_FALSE(voice.Audio->IsPlaying());
        // Volume keeps the level last asked for, apart from what the source plays at; it is 0
        // until the first play.
        EXPECT_EQ(voice.Volume, 0.0f);
    }
}

TEST_F(AudioTest, StoredSwitchesApplyAtTheNextStart) {
    Start();
    TheAudio().SetMusicEnabled(false);
    // Restart keeps the files but rebuilds the scene and the modules, so the switch can only come
    // from storage.
    Restart();
    EXPECT_FALSE(TheAudio().MusicEnabled());
    EXPECT_TRUE(TheAudio().SfxEnabled());
    TheAudio().PlayMusic("theme", 0.7f);
    EXPECT_TRUE(Music("theme").IsPlaying());
    EXPECT_EQ(Music("theme").Volume(), 0.0f);  // playing, silent
}

TEST_F(AudioTest, MusicOffSilencesAtOnceAndOnRestoresTheLastVolume) {
    Start();
    std::vector<bool> told;
    const int listener = TheAudio().AddOnMusicEnabledChanged([&told](bool value) { told.push_back(value); });
    TheAudio().PlayMusic("theme", 0.6f);
    TheAudio().SetMusicEnabled(false);
    EXPECT_EQ(Music("theme").Volume(), 0.0f);
    EXPECT_TRUE(Music("theme").IsPlaying());
    TheAudio().SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(Music("theme").Volume(), 0.6f);
    EXPECT_EQ(Music("jingle").Volume(), 1.0f);  // not playing: left as it was
    TheAudio().RemoveOnMusicEnabledChanged(listener);
    // The listener is gone by now, so told stays at two entries while the stored switch still
    // changes.
    TheAudio().SetMusicEnabled(false);
    EXPECT_THAT(told, ElementsAre(false, true));
    EXPECT_EQ(files.Files().at("Settings"), R"({"MusicEnabled":"false","SfxEnabled":"true"})");
}

TEST_F(AudioTest, SoundEffectsTakeTheFirstFreeVoiceAndAreSilentWhenAllAreBusy) {
    Start();
    const std::vector<engine::AudioSource*> coins = Voices(TheAudio().Sfx(), "coin");
    TheAudio().PlaySfx("coin", 0.5f, 0.9f, 1.1f);
    EXPECT_TRUE(coins[0]->IsPlaying());
    EXPECT_FALSE(coins[1]->IsPlaying());
    EXPECT_GE(coins[0]->Pitch(), 0.9f);
    EXPECT_LE(coins[0]->Pitch(), 1.1f);
    TheAudio().PlaySfx("coin", 0.8f);
    EXPECT_TRUE(coins[1]->IsPlaying());
    EXPECT_FLOAT_EQ(coins[1]->Volume(), 0.8f);
    // A restart would put Time back to the beginning, and the entry's Volume would leave 0.5 for
    // the default; the checks below show that a third request touches neither.
    const double firstTime = coins[0]->Time();
    RunFrames(3);
    TheAudio().PlaySfx("coin");  // both busy: nothing restarts
    EXPECT_GT(coins[0]->Time(), firstTime);
    EXPECT_FLOAT_EQ(TheAudio().Sfx()[0].Volume, 0.5f);
    TheAudio().PlaySfx("nothing");

    TheAudio().SetSfxEnabled(false);
    RunFrames(30);  // both coins end (0.5 s)
    TheAudio().PlaySfx("coin", 0.9f);
    EXPECT_TRUE(coins[0]->IsPlaying());
    EXPECT_EQ(coins[0]->Volume(), 0.0f);
    // The 0.9 asked for while effects were off was kept, so switching on can give it to the voice
    // that is already playing.
    TheAudio().SetSfxEnabled(true);
    EXPECT_FLOAT_EQ(coins[0]->Volume(), 0.9f);
}

TEST_F(AudioTest, PlayMusicLeavesAPlayingTrackUnlessForcedToRestart) {
    Start();
    TheAudio().PlayMusic("theme", 0.5f);
    RunFrames(30);
    // 30 frames of 1/60 s put the track at 0.5 s. This request changes neither position nor
    // volume; the forced one below starts at 0 and takes the new volume and loop flag.
    TheAudio().PlayMusic("theme", 0.9f);
    EXPECT_NEAR(Music("theme").Time(), 0.5, 1e-3);
    EXPECT_FLOAT_EQ(Music("theme").Volume(), 0.5f);
    EXPECT_TRUE(Music("theme").Loop());
    TheAudio().PlayMusic("theme", 0.9f, false, true);
    EXPECT_EQ(Music("theme").Time(), 0.0);
    EXPECT_FLOAT_EQ(Music("theme").Volume(), 0.9f);
    EXPECT_FALSE(Music("theme").Loop());
}

// The fade counts real time: at a quarter of the game's speed it still takes 2 s.
TEST_F(AudioTest, StopMusicFadesLinearlyInUnscaledTimeThenStops) {
    Start();
    TheAudio().PlayMusic("theme", 0.8f);
    // At a quarter speed a 2 s fade on game time would need 8 s, or 480 frames, far beyond the
    // loop's limit of 150, which also ends the loop if the track never stops.
    engine::Time::SetTimeScale(0.25f);
    RunFrames(1);
    TheAudio().StopMusic("theme", 2.0f);  // the first step runs within the call
    std::vector<float> volumes{Music("theme").Volume()};
    for (int i = 0; i < 150 && Music("theme").IsPlaying(); ++i) {
        RunFrames(1);
        volumes.push_back(Music("theme").Volume());
    }
    EXPECT_FALSE(Music("theme").IsPlaying());
    // 2 s of 1/60 s frames (the sum of float frame times may take one more)
    EXPECT_GE(volumes.size(), 121u);
    EXPECT_LE(volumes.size(), 122u);
    // Each step takes 1/120 of the starting volume: entry 0 comes after one step, about 0.793, and
    // entry 59 after 60 steps, half of 0.8.
    EXPECT_NEAR(volumes[0], 0.8f * (1.0f - 1.0f / 120.0f), 1e-4);
    EXPECT_NEAR(volumes[59], 0.4f, 1e-4);
    EXPECT_EQ(volumes.back(), 0.0f);

    TheAudio().PlayMusic("jingle", 1.0f, false);  // 1 s long, faded over 2 s: it ends first
    TheAudio().StopAllMusic(2.0f);
    // 61 frames outlast the 1 s clip but cover only about half the 2 s fade, leaving the volume
    // near 0.49. The clip plays in unscaled time too: at a quarter speed it would have reached
    // only about 0.25 s.
    RunFrames(61);
    EXPECT_FALSE(Music("jingle").IsPlaying());
    EXPECT_GT(Music("jingle").Volume(), 0.4f);  // stopped by its end, not faded out
}

TEST_F(AudioTest, AZeroFadeStopsAtOnceAndStopAllSoundsStopsBothLists) {
    Start();
    TheAudio().PlayMusic("theme");
    TheAudio().PlaySfx("click");
    // Called without a fade time, so both lists must stop within the call: no frame runs before
    // the checks.
    TheAudio().StopAllSounds();
    EXPECT_FALSE(Music("theme").IsPlaying());
    EXPECT_FALSE(Voices(TheAudio().Sfx(), "click")[0]->IsPlaying());
    TheAudio().StopMusic("theme", 1.0f);  // not playing: nothing
}

TEST_F(AudioTest, AForcedRestartCancelsTheFadeOut) {
    Start();
    TheAudio().PlayMusic("theme", 0.8f);
    TheAudio().StopMusic("theme", 1.0f);
    RunFrames(30);
    TheAudio().PlayMusic("theme", 0.6f, true, true);
    // The old fade had about 0.5 s left and 90 frames are 1.5 s, so a fade still running would
    // have stopped the track by now.
    RunFrames(90);
    EXPECT_TRUE(Music("theme").IsPlaying());
    EXPECT_FLOAT_EQ(Music("theme").Volume(), 0.6f);
}

TEST_F(AudioTest, MusicSwitchedOffDuringAFadeStaysSilent) {
    Start();
    TheAudio().PlayMusic("theme", 0.8f);
    TheAudio().StopMusic("theme", 1.0f);
    RunFrames(10);
    TheAudio().SetMusicEnabled(false);
    // 20 frames are a third of the 1 s fade, so the track still plays. A fade that kept writing
    // its volume would bring the sound back at about two thirds of 0.8.
    RunFrames(10);
    EXPECT_TRUE(Music("theme").IsPlaying());
    EXPECT_EQ(Music("theme").Volume(), 0.0f);
}

TEST_F(AudioTest, SoundOnEventPlaysOnItsFirstFrameAndOnItsEvents) {
    // The kit's default order has no event bus, so Events is added here, ahead of the others.
    Start({"Events", "Storage", "Audio"});
    engine::SceneObject& object = scene->CreateObject("Sounds");
    auto* theme = object.AddComponent<SoundOnEvent>();
    theme->sound = "theme";
    theme->music = true;
    theme->volume = 0.5f;
    theme->playOnStart = true;
    // Filled in before it is attached, so its event list is complete when the component first
    // reads it.
    auto made = std::make_unique<SoundOnEvent>();
    made->sound = "click";
    made->playAt = {EventsIds::LevelWon};
    object.AttachComponent(std::move(made));
    scene->Activate(object);
    RunFrames(1);
    EXPECT_TRUE(Music("theme").IsPlaying());
    EXPECT_FLOAT_EQ(Music("theme").Volume(), 0.5f);
    EXPECT_TRUE(Music("theme").Loop());
    // The voice belongs to the audio module's objects under Bootstrap, so this pointer stays valid
    // after the Sounds object is destroyed.
    engine::AudioSource* click = Voices(TheAudio().Sfx(), "click")[0];
    EXPECT_FALSE(click->IsPlaying());
    Modules::EventsSystem()->InvokeEvent(EventsIds::LevelWon);
    EXPECT_TRUE(click->IsPlaying());
    scene->Destroy(object);
    // 10 frames are about 0.167 s, longer than the 0.1 s click, so the first play is over and a
    // playing voice could only come from the second raise.
    RunFrames(10);
    Modules::EventsSystem()->InvokeEvent(EventsIds::LevelWon);  // unsubscribed: nothing
    EXPECT_FALSE(click->IsPlaying());
}

TEST_F(AudioTest, WithoutStorageTheSetupWaitsAndIsReported) {
    // Captured before Start because the setups report during it. Both need storage, which this
    // order leaves out, so neither module is registered, and the errors come in setup order.
    engine::LogCapture log;
    Start({"Audio", "Haptic"});
    EXPECT_EQ(Modules::Audio(), nullptr);
    EXPECT_EQ(Modules::Haptic(), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre("Module: Audio could not be initialized! Missing required modules!",
                                          "Module: Haptic could not be initialized! Missing required modules!"));
}

}  // namespace
}  // namespace toolkit
