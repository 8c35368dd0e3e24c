#include "toolkit/ButtonSound.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "toolkit/AudioInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void ButtonSound::Awake() {
    button = Owner().GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->AddClickListener(engine::Handler::Of<&ButtonSound::Play>(this));
}

void ButtonSound::OnDestroy() {
    if (engine::Button* b = button.Get()) b->RemoveClickListener(engine::Handler::Of<&ButtonSound::Play>(this));
}

void ButtonSound::Play() {
    // A little spread in pitch, so a run of taps does not sound like one sample repeated.
    if (AudioInterface* audio = Modules::Audio()) audio->PlaySfx(sound, volume, 0.97f, 1.03f);
}

}  // namespace toolkit
