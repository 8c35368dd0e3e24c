// AudioInterface: named sound effects and music tracks, and the player's two switches
// (Modules::Audio()). Fade durations are in seconds of unscaled time.
#pragma once

#include <functional>
#include <string_view>

#include "toolkit/Module.h"

namespace toolkit {

class AudioInterface : public Module {
public:
    // Told the new value each time a switch is set. Add returns an id for Remove.
    using SwitchListener = std::function<void(bool)>;

    virtual bool SfxEnabled() const = 0;
    virtual void SetSfxEnabled(bool value) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;

    virtual void PlaySfx(std::string_view sfxName, float volume = 1, float minPitch = 1, float maxPitch = 1) = 0;
    virtual void PlayMusic(std::string_view musicName, float volume = 1, bool loop = true,
                           bool forceRestart = false) = 0;
    virtual void StopMusic(std::string_view musicName, float fadeOutDuration = 0) = 0;
    virtual void StopAllSounds(float fadeOutDuration = 0) = 0;
    virtual void StopAllMusic(float fadeOutDuration = 0) = 0;
    virtual void StopAllSfx(float fadeOutDuration = 0) = 0;

    virtual int AddOnMusicEnabledChanged(SwitchListener listener) = 0;
    virtual void RemoveOnMusicEnabledChanged(int listenerId) = 0;
    virtual int AddOnSfxEnabledChanged(SwitchListener listener) = 0;
    virtual void RemoveOnSfxEnabledChanged(int listenerId) = 0;
};

}  // namespace toolkit
