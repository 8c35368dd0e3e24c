// SoundOnEvent: plays a named sound effect, or music track, of the Audio module on game
// events (playAt), once on its first frame when playOnStart is set (the race scene's music),
// and whenever content calls its Play (a button's tap, a locked car's buzz).
// Subscribes when its component is created and unsubscribes when destroyed; without an audio
// module it plays nothing.
//   {"type": "SoundOnEvent", "sound": "win", "playAt": ["LevelWon"]}
//   {"type": "SoundOnEvent", "sound": "music", "music": true, "volume": 0.6, "playOnStart": true}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventsIds.h"

namespace toolkit {

class SoundOnEvent : public engine::Component {
public:
    DOWNRUSH_TYPE(SoundOnEvent)
    void Reflect(engine::Reflector& r) override {
        r.Field("sound", sound, {.tooltip = "the clip's name in the audio setup's lists"});
        r.Field("music", music, {.tooltip = "a music track (looping) rather than a sound effect"});
        r.Field("volume", volume);
        r.Field("playAt", playAt);
        r.Field("playOnStart", playOnStart);
        r.Method<&SoundOnEvent::Play>("Play", this);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play();

    std::string sound;
    bool music = false;
    float volume = 1.0f;
    std::vector<EventsIds> playAt;
    bool playOnStart = false;

private:
    bool subscribed = false;
};

}  // namespace toolkit
