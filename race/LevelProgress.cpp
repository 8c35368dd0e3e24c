#include "race/LevelProgress.h"

#include <algorithm>

#include "engine/core/Reflector.h"
#include "toolkit/Modules.h"

namespace race {

void LevelProgress::Initialize() { toolkit::Modules::Register<LevelProgress>(this); }

void LevelProgress::Reflect(engine::Reflector& r) {
    r.Field("player", player);
    r.Field("startZ", startZ);
    r.Field("endZ", endZ);
}

float LevelProgress::Fraction(float z, float startZ, float endZ) {
    if (startZ == endZ) return 0.0f;
    const float t = (z - startZ) / (endZ - startZ);
    return t > 0.0f ? std::min(t, 1.0f) : 0.0f;  // a NaN reads as 0
}

void LevelProgress::Update() {
    // Without a player's car the bar keeps what it showed.
    if (const engine::SceneObject* car = player.Get())
        progress = Fraction(car->GetTransform().Position().z, startZ, endZ);
}

}  // namespace race
