// OnEventParticleBurst: emits burstParticlesCount particles from the emitter on its own
// object whenever burstEventId is raised. It acts only when Initialize() is called (by an
// Initializer or the bootstrap's list) and then on each raise. No guard: every Initialize()
// subscribes once more, and it never unsubscribes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "toolkit/EventsIds.h"
#include "toolkit/InitializableInterface.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class OnEventParticleBurst : public engine::Component, public InitializableInterface {
public:
    DOWNRUSH_TYPE(OnEventParticleBurst)
    void Reflect(engine::Reflector& r) override {
        r.Field("burstEventId", burstEventId);
        r.Field("burstParticlesCount", burstParticlesCount);
    }

    void Initialize() override;
    void Burst();

    EventsIds burstEventId = EventsIds::None;
    int burstParticlesCount = 0;

private:
    engine::Ref<engine::ParticleSystem> particleSystem;
};

}  // namespace toolkit
