// ParticleSystem: a particle emitter on a scene object. Emit() acts at once, in whatever
// moment of the frame it is called; the renderer simulates and draws the particles.
// Until the renderer lands it only counts the particles it was asked to emit.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

class ParticleSystem : public Component {
public:
    DOWNRUSH_TYPE(ParticleSystem)
    // Emits `count` particles at once; a count below 1 emits nothing.
    void Emit(int count);
    int64_t EmittedCount() const { return emittedCount; }

private:
    int64_t emittedCount = 0;
};

}  // namespace engine
