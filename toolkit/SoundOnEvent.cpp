/*
 * Play is the one way to the audio module, reached from the event bus and from Start. Awake
 * subscribes it for the ids in playAt, and OnDestroy walks the same list to take them off again,
 * so playAt must not change in between.
 */
#include "toolkit/SoundOnEvent.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "toolkit/AudioInterface.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void SoundOnEvent::Awake() {
    if (playAt.empty()) return;
    EventsSystemInterface* events = Modules::EventsSystem();
    if (!events) {
        engine::Log::Error(DisplayText() + ": no event bus is registered; \"" + sound + "\" plays on no event");
        return;
    }
    for (EventsIds id : playAt) events->AddAction(id, engine::Handler::Of<&SoundOnEvent::Play>(this));
    subscribed = true;
}

void SoundOnEvent::Start() {
    if (playOnStart) Play();
}

void SoundOnEvent::OnDestroy() {
    EventsSystemInterface* events = Modules::EventsSystem();
    if (!subscribed || !events) return;
    for (EventsIds id : playAt) events->RemoveAction(id, engine::Handler::Of<&SoundOnEvent::Play>(this));
}

void SoundOnEvent::Play() {
    // Fetched at each play, so an audio module registered later than this component is still used.
    AudioInterface* audio = Modules::Audio();
    if (!audio) return;
    if (music)
        audio->PlayMusic(sound, volume);
    else
        audio->PlaySfx(sound, volume);
}

}  // namespace toolkit
