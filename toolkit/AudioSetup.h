// AudioSetup: creates the Audio module on its own scene object and registers it as
// AudioInterface, during the bootstrap's module pass, once storage is registered. Then adds
// every clip of sfxClips as a sound effect and of musicClips as music, in order, each under
// the clip's own name. A clip listed twice gives two voices, so the sound can overlap itself.
// Its scene object runs the fade-outs; nothing else happens in any frame.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/ModuleSetupBase.h"

namespace toolkit {

class AudioSetup : public ModuleSetupBase {
public:
    DOWNRUSH_TYPE(AudioSetup)
    void Reflect(engine::Reflector& r) override {
        r.Field("sfxClips", sfxClips);
        r.Field("musicClips", musicClips);
    }
    bool AreAllRequiredModulesReady() override;
    void Initialization() override;

    std::vector<const engine::AudioClip*> sfxClips;
    std::vector<const engine::AudioClip*> musicClips;
};

}  // namespace toolkit
