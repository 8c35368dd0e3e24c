/*
 * Plays named sounds through pooled voices and keeps two on/off switches in step with storage.
 * Adding a clip creates a named scene object with a source, and play and stop calls then find
 * voices by that name. Starting goes through Start and stopping through FadeOut, which share the
 * voice's fade id so that a fade never outlives a restart. Switch changes meet in SetEnabled,
 * whether they come from a caller or from a stored value written elsewhere. Fades address voices
 * by list and index, so entries must keep their positions.
 */
#include "toolkit/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {
namespace {

// A voice whose source has been destroyed matches no id, so the play and stop loops pass over it.
bool HasId(const AudioAndVolume& voice, std::string_view id) {
    const engine::AudioSource* source = voice.Audio.Get();
    return source && source->Owner().Name() == id;
}

bool IsPlaying(const AudioAndVolume& voice) {
    const engine::AudioSource* source = voice.Audio.Get();
    return source && source->IsPlaying();
}

}  // namespace

Audio::Audio(engine::Component& setup) : storage(Modules::Storage()), host(&setup), audioParent(&setup.Owner()) {
    engine::Scene& scene = setup.GetScene();
    sfxParent = &scene.CreateObject("sfx", &setup.Owner());
    musicParent = &scene.CreateObject("music", &setup.Owner());
    // Both switches are read and written back before the change handlers are added below, so these
    // first writes do not call FollowStoredSwitches on a half-built object. A missing value counts
    // as on, as does missing storage.
    const bool musicOn = storage ? storage->GetValue(StorageIds::Settings_, AudioMusicSettingSaveId, true) : true;
    SetMusicEnabled(musicOn);
    const bool sfxOn = storage ? storage->GetValue(StorageIds::Settings_, AudioSfxSettingsSaveId, true) : true;
    SetSfxEnabled(sfxOn);
    // The settings screen's switches write the stored settings: follow them at once.
    if (storage) {
        storage->AddOnValueChangedAction(StorageIds::Settings_, AudioMusicSettingSaveId,
                                          engine::Handler::Of<&Audio::FollowStoredSwitches>(this));
        storage->AddOnValueChangedAction(StorageIds::Settings_, AudioSfxSettingsSaveId,
                                          engine::Handler::Of<&Audio::FollowStoredSwitches>(this));
    }
}

// One handler serves both keys, so it compares each stored value with its field and applies only a
// real difference. This also ends the echo of SetEnabled's own write: the field already holds the
// new value by then.
void Audio::FollowStoredSwitches() {
    const bool musicOn = storage->GetValue(StorageIds::Settings_, AudioMusicSettingSaveId, true);
    if (musicOn != musicEnabled) SetMusicEnabled(musicOn);
    const bool sfxOn = storage->GetValue(StorageIds::Settings_, AudioSfxSettingsSaveId, true);
    if (sfxOn != sfxEnabled) SetSfxEnabled(sfxOn);
}

void Audio::SetSfxEnabled(bool value) { SetEnabled(List::Sfx, value); }
void Audio::SetMusicEnabled(bool value) { SetEnabled(List::Music, value); }

// The field must change before the store is written, because that write can call
// FollowStoredSwitches, which would otherwise see a difference and set the switch again. Listeners
// run after the store is written but before the playing voices change volume.
void Audio::SetEnabled(List list, bool value) {
    (list == List::Sfx ? sfxEnabled : musicEnabled) = value;
    if (storage)
        storage->SetValue(StorageIds::Settings_, list == List::Sfx ? AudioSfxSettingsSaveId : AudioMusicSettingSaveId,
                           value);
    Raise(list == List::Sfx ? onSfxEnabledChanged : onMusicEnabledChanged, value);
    // Voices that are not playing get their volume from the next play call.
    for (AudioAndVolume& voice : VoicesOf(list))
        if (IsPlaying(voice)) voice.Audio->SetVolume(value ? voice.Volume : 0.0f);
}

void Audio::AddSfxClip(const engine::AudioClip& clip, std::string_view id) { AddClip(List::Sfx, clip, id); }
void Audio::AddMusicClip(const engine::AudioClip& clip, std::string_view id) { AddClip(List::Music, clip, id); }

void Audio::AddClip(List list, const engine::AudioClip& clip, std::string_view id) {
    engine::SceneObject* parent = (list == List::Sfx ? sfxParent : musicParent).Get();
    if (!parent) {
        engine::Log::Error("Audio: the scene holding the voices is gone; \"" + std::string(id) + "\" is not added");
        return;
    }
    // The object's name is the id that HasId compares later, so renaming the object would make the
    // voice unreachable.
    engine::SceneObject& object = parent->GetScene().CreateObject(std::string(id), parent);
    auto* source = object.AddComponent<engine::AudioSource>();
    source->SetClip(&clip);
    // Growing the vector can move its elements, so references to voices must not be held across an
    // added clip. The volume of 0 stands until Start sets one.
    VoicesOf(list).push_back(AudioAndVolume{source, 0.0f, {}});
}

// Keeps the requested volume even while the switch is off, so that SetEnabled can restore it. With
// volume 0.6 and the switch off, the source plays at 0 and goes to 0.6 when switched on.
void Audio::Start(List list, AudioAndVolume& voice, float volume) {
    // A voice started again keeps no fade-out from before: it would silence the new sound.
    if (voice.fadeOut) {
        // A fade that ended by itself leaves its id in the voice, so this may name a routine that
        // has already finished.
        if (engine::Component* runner = host.Get()) runner->StopRoutine(voice.fadeOut);
        voice.fadeOut = {};
    }
    voice.Volume = volume;
    voice.Audio->SetVolume(Enabled(list) ? volume : 0.0f);
    voice.Audio->Play();
}

// The pitch is drawn once, before the search, so a call that finds no free voice still uses up a
// random number. Only the first free voice with the name starts.
void Audio::PlaySfx(std::string_view sfxName, float volume, float minPitch, float maxPitch) {
    const float pitch = engine::Random::Shared().Range(minPitch, maxPitch);
    for (AudioAndVolume& voice : sfx) {
        if (!HasId(voice, sfxName) || IsPlaying(voice)) continue;
        voice.Audio->SetPitch(pitch);
        Start(List::Sfx, voice, volume);
        return;
    }
}

// Unlike PlaySfx, this starts every voice with the name. One already playing keeps its loop
// setting and volume unless forceRestart is set.
void Audio::PlayMusic(std::string_view musicName, float volume, bool loop, bool forceRestart) {
    for (AudioAndVolume& voice : music) {
        if (!HasId(voice, musicName)) continue;
        if (IsPlaying(voice)) {
            if (!forceRestart) continue;
            voice.Audio->Stop();
        }
        voice.Audio->SetLoop(loop);
        Start(List::Music, voice, volume);
    }
}

void Audio::StopMusic(std::string_view musicName, float fadeOutDuration) {
    for (size_t i = 0; i < music.size(); ++i)
        if (HasId(music[i], musicName) && IsPlaying(music[i])) FadeOut(List::Music, i, fadeOutDuration);
}

void Audio::StopAllSounds(float fadeOutDuration) {
    StopAllMusic(fadeOutDuration);
    StopAllSfx(fadeOutDuration);
}
void Audio::StopAllMusic(float fadeOutDuration) { StopAll(List::Music, fadeOutDuration); }
void Audio::StopAllSfx(float fadeOutDuration) { StopAll(List::Sfx, fadeOutDuration); }

void Audio::StopAll(List list, float fadeOutDuration) {
    std::vector<AudioAndVolume>& voices = VoicesOf(list);
    for (size_t i = 0; i < voices.size(); ++i)
        if (IsPlaying(voices[i])) FadeOut(list, i, fadeOutDuration);
}

// Expects a voice that is playing, as both callers check, since it uses the source without testing
// it.
void Audio::FadeOut(List list, size_t index, float duration) {
    AudioAndVolume& voice = VoicesOf(list)[index];
    engine::Component* runner = host.Get();
    if (!runner || !runner->Owner().ActiveInHierarchy()) {
        voice.Audio->Stop();  // nowhere to run a fade: stop at once
        return;
    }
    if (voice.fadeOut) runner->StopRoutine(voice.fadeOut);  // one fade per voice
    voice.fadeOut = runner->StartRoutine(FadeOutRoutine(list, index, duration));
}

// Takes an index rather than a reference, because the list may grow while the fade waits between
// frames. The source is held by Ref and tested again after each wait, as it may be destroyed
// meanwhile.
engine::Routine Audio::FadeOutRoutine(List list, size_t index, float duration) {
    const engine::Ref<engine::AudioSource> audio = VoicesOf(list)[index].Audio;
    if (!audio) co_return;
    // Starts from the source's current volume, so a fade that replaces another continues from the
    // level reached.
    const float startVolume = audio->Volume();
    float timer = 0.0f;
    while (timer < duration && audio && audio->IsPlaying()) {
        timer += engine::Time::UnscaledDeltaTime();
        // With a start volume of 0.8 and a duration of 2, a timer of 0.5 gives 0.8 * (1 - 0.25) =
        // 0.6. A duration of 0 never enters the loop, so nothing is divided by zero.
        const float volume = startVolume * (1.0f - std::min(timer / duration, 1.0f));
        // Switched off meanwhile: stay silent rather than fade back in.
        audio->SetVolume(Enabled(list) ? volume : 0.0f);
        co_await engine::NextFrame{};
    }
    if (audio) audio->Stop();
    co_await engine::NextFrame{};
}

int Audio::AddOnMusicEnabledChanged(SwitchListener listener) {
    return AddListener(onMusicEnabledChanged, std::move(listener));
}
void Audio::RemoveOnMusicEnabledChanged(int listenerId) { RemoveListener(onMusicEnabledChanged, listenerId); }
int Audio::AddOnSfxEnabledChanged(SwitchListener listener) {
    return AddListener(onSfxEnabledChanged, std::move(listener));
}
void Audio::RemoveOnSfxEnabledChanged(int listenerId) { RemoveListener(onSfxEnabledChanged, listenerId); }

int Audio::AddListener(Listeners& listeners, SwitchListener listener) {
    if (!listener) return 0;
    // Ids start at 1, leaving 0 to mean that an empty listener was not added. Both lists draw on
    // one counter, so no id occurs in both.
    const int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void Audio::RemoveListener(Listeners& listeners, int listenerId) {
    std::erase_if(listeners, [listenerId](const auto& entry) { return entry.first == listenerId; });
}

void Audio::Raise(const Listeners& listeners, bool value) {
    if (listeners.empty()) return;
    // A listener removed during the raise is therefore still called this time, and one added waits
    // for the next.
    const Listeners snapshot = listeners;  // listeners may add or remove listeners
    for (const auto& entry : snapshot) entry.second(value);
}

}  // namespace toolkit
