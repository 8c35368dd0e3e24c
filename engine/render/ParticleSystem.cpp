#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSystem::Emit(int count) {
    if (count > 0) emittedCount += count;
}

}  // namespace engine
