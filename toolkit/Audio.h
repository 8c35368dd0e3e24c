// Audio: the game's named sound effects and music tracks (Modules::Audio()), and the
// player's two switches, kept in storage under Settings.MusicEnabled and Settings.SfxEnabled.
//
// Created by AudioSetup during the bootstrap's module pass, bound to the setup: its scene
// object gets two children, "sfx" and "music", holding one scene object with an AudioSource
// per added clip (named by the sound's id), and the setup component runs the fade-outs (in
// unscaled time, so slow motion does not stretch them). Creation writes both switches back to
// storage, so a first start creates the "Settings" bucket. Acts only when called.
//
// A switch that is off keeps its voices playing at volume 0, so switching on again brings
// the sound back where it is. Several voices with one id let copies of an effect overlap;
// PlaySfx takes the first that is free and is silent when all are busy.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/AudioAndVolume.h"
#include "toolkit/AudioInterface.h"

namespace engine {
class AudioClip;
}

namespace toolkit {

class StorageInterface;

class Audio final : public AudioInterface {
public:
    static constexpr std::string_view AudioMusicSettingSaveId = "MusicEnabled";
    static constexpr std::string_view AudioSfxSettingsSaveId = "SfxEnabled";

    // `host`: the AudioSetup. Its scene object holds the voices; it runs the fade-outs.
    explicit Audio(engine::Component& host);

    bool SfxEnabled() const override { return sfxEnabled; }
    void SetSfxEnabled(bool value) override;
    bool MusicEnabled() const override { return musicEnabled; }
    void SetMusicEnabled(bool value) override;

    void PlaySfx(std::string_view sfxName, float volume = 1, float minPitch = 1, float maxPitch = 1) override;
    void PlayMusic(std::string_view musicName, float volume = 1, bool loop = true, bool forceRestart = false) override;
    void StopMusic(std::string_view musicName, float fadeOutDuration = 0) override;
    void StopAllSounds(float fadeOutDuration = 0) override;
    void StopAllMusic(float fadeOutDuration = 0) override;
    void StopAllSfx(float fadeOutDuration = 0) override;

    int AddOnMusicEnabledChanged(SwitchListener listener) override;
    void RemoveOnMusicEnabledChanged(int listenerId) override;
    int AddOnSfxEnabledChanged(SwitchListener listener) override;
    void RemoveOnSfxEnabledChanged(int listenerId) override;

    // A voice for `clip` under "sfx" or "music", named `id`. The clip must outlive the scene.
    void AddSfxClip(const engine::AudioClip& clip, std::string_view id);
    void AddMusicClip(const engine::AudioClip& clip, std::string_view id);

    const std::vector<AudioAndVolume>& Sfx() const { return sfx; }
    const std::vector<AudioAndVolume>& Music() const { return music; }

private:
    using Listeners = std::vector<std::pair<int, SwitchListener>>;
    enum class List { Sfx, Music };

    std::vector<AudioAndVolume>& VoicesOf(List list) { return list == List::Sfx ? sfx : music; }
    bool Enabled(List list) const { return list == List::Sfx ? sfxEnabled : musicEnabled; }
    void SetEnabled(List list, bool value);
    // Change handler of both stored switches: a switch written by others takes effect.
    void FollowStoredSwitches();
    void AddClip(List list, const engine::AudioClip& clip, std::string_view id);
    // Starts `voice` from the beginning at `volume` (0 while its switch is off).
    void Start(List list, AudioAndVolume& voice, float volume);
    void StopAll(List list, float fadeOutDuration);
    void FadeOut(List list, size_t index, float duration);
    engine::Routine FadeOutRoutine(List list, size_t index, float duration);
    int AddListener(Listeners& listeners, SwitchListener listener);
    static void RemoveListener(Listeners& listeners, int listenerId);
    static void Raise(const Listeners& listeners, bool value);

    std::vector<AudioAndVolume> sfx;
    std::vector<AudioAndVolume> music;
    StorageInterface* storage = nullptr;
    engine::Ref<engine::Component> host;  // runs the fade-outs
    engine::Ref<engine::SceneObject> audioParent;
    engine::Ref<engine::SceneObject> sfxParent;
    engine::Ref<engine::SceneObject> musicParent;
    bool sfxEnabled = true;
    bool musicEnabled = true;
    Listeners onMusicEnabledChanged;
    Listeners onSfxEnabledChanged;
    int nextListenerId = 1;
};

}  // namespace toolkit
