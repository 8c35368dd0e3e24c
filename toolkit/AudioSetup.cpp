/*
 * Registers the audio module before filling it with voices and gives up ownership last, so the
 * local pointer keeps the module alive while clips are added.
 */
#include "toolkit/AudioSetup.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "toolkit/Audio.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

bool AudioSetup::AreAllRequiredModulesReady() { return Modules::IsModuleRegistered<StorageInterface>(); }

void AudioSetup::Initialization() {
    auto audio = std::make_unique<Audio>(*this);
    Modules::Register<AudioInterface>(audio.get());
    // An empty slot is logged with its index, for example sfxClips[2], and skipped; the clips
    // after it are still added.
    auto add = [&](const std::vector<const engine::AudioClip*>& clips, const char* field, bool music) {
        for (size_t i = 0; i < clips.size(); ++i) {
            const engine::AudioClip* clip = clips[i];
            if (!clip) {
                engine::Log::Error(DisplayText() + ": " + field + "[" + std::to_string(i) + "] names no clip");
                continue;
            }
            if (music)
                audio->AddMusicClip(*clip, clip->Name());
            else
                audio->AddSfxClip(*clip, clip->Name());
        }
    };
    add(sfxClips, "sfxClips", false);
    add(musicClips, "musicClips", true);
    // Moving the unique_ptr does not move the module, so the pointer registered above stays valid.
    Modules::Adopt(std::move(audio));
}

}  // namespace toolkit
