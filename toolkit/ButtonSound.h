// ButtonSound: a sound effect of the Audio module on every click of the button on its object
// (a tap, a toggle's switch, a tab), in the player's sound switch like every effect. Listens
// from when it is created (the button is found then) until it is destroyed; without a button
// or an audio module it plays nothing.
//   {"type": "ButtonSound", "sound": "toggle"}
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"

namespace toolkit {

class ButtonSound final : public engine::Component {
public:
    DOWNRUSH_TYPE(ButtonSound)
    void Reflect(engine::Reflector& r) override {
        r.Field("sound", sound, {.tooltip = "the clip's name in the audio setup's lists"});
        r.Field("volume", volume);
    }
    void Awake() override;
    void OnDestroy() override;
    void Play();

    std::string sound = "click";
    float volume = 1.0f;

private:
    engine::Ref<engine::Button> button;
};

}  // namespace toolkit
