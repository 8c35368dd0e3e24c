// ParticlesTrigger: a volume that sets off particle effects when something enters it — a
// finish-line arch of confetti: every entry of `particles`, in list order, starts its delayed
// play (on its own component). Every entry into the volume starts them again.
//
// When it acts: when another collider enters its trigger volume.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "hazards/ParticlesDelayed.h"

namespace hazards {

class ParticlesTrigger : public engine::Component {
public:
    DOWNRUSH_TYPE(ParticlesTrigger)

    std::vector<engine::Ref<ParticlesDelayed>> particles;

    void Reflect(engine::Reflector& r) override { r.Field("particles", particles); }
    void OnTriggerEnter(engine::Collider&) override {
        for (const auto& entry : particles)
            if (ParticlesDelayed* effect = entry.Get(); effect && effect->Owner().ActiveInHierarchy()) effect->Play();
    }
};

}  // namespace hazards
