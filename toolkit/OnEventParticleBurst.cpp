/*
 * Initialize keeps a reference to the object's particle system and hands Burst to the event bus,
 * so the bus must be registered before Initialize runs.
 */
#include "toolkit/OnEventParticleBurst.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void OnEventParticleBurst::Initialize() {
    particleSystem = Owner().GetComponent<engine::ParticleSystem>();
    // A missing emitter is only logged: the subscription still goes ahead, and Burst then finds no
    // emitter and does nothing.
    if (!particleSystem) engine::Log::Error(DisplayText() + ": its object has no ParticleSystem; bursts emit nothing");
    EventsSystemInterface* events = Modules::EventsSystem();
    if (!events) {
        engine::Log::Error(DisplayText() + ": no event bus is registered; it cannot subscribe to " +
                           engine::EnumName(burstEventId));
        return;
    }
    events->AddAction(burstEventId, engine::Handler::Of<&OnEventParticleBurst::Burst>(this));
}

void OnEventParticleBurst::Burst() {
    if (engine::ParticleSystem* emitter = particleSystem.Get()) emitter->Emit(burstParticlesCount);
}

}  // namespace toolkit
