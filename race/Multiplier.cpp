#include "race/Multiplier.h"

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"

namespace race {

void Multiplier::Reflect(engine::Reflector& r) {
    r.Field("visuals", visuals);
    r.Field("materials", materials);
}

void Multiplier::Awake() {
    // The draw is made whatever the list holds: it is one of the course's draws, and the ones
    // after it must not move. An empty list has nothing to give.
    const int32_t pick = engine::Random::Shared().Range(0, static_cast<int32_t>(materials.size()));
    if (materials.empty()) return;
    engine::Material* material = materials[static_cast<size_t>(pick)];
    for (const engine::Ref<engine::MeshRenderer>& renderer : visuals)
        if (renderer) renderer->SetMaterial(material);
}

}  // namespace race
