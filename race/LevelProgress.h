// LevelProgress: how far the player's car has come down the course, 0 at the start chunk's
// world z and 1 at the end chunk's, the fill of the race's progress bar. The generator sets
// the two ends of every course, the race controller the player's car; both drivers read the
// fraction back to scale their boost.
//
// Frame moments: Initialize (from an Initializer or the bootstrap's list) registers it in the
// module registry under its own type; every frame (Update) it recomputes the fraction from
// the player's world z. GetProgress reads the value of the last frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "level/LevelProgressInterface.h"
#include "toolkit/InitializableInterface.h"

namespace race {

class LevelProgress : public engine::Component,
                      public toolkit::InitializableInterface,
                      public level::LevelProgressInterface {
public:
    DOWNRUSH_TYPE(LevelProgress)

    engine::Ref<engine::SceneObject> player;  // set by the race controller
    float startZ = 0.0f;                      // world z, metres; set by the generator
    float endZ = 0.0f;

    void Initialize() override;
    void SetPlayer(engine::SceneObject* p) { player = engine::Ref<engine::SceneObject>(p); }
    void SetStartZ(float z) override { startZ = z; }
    void SetEndZ(float z) override { endZ = z; }
    // The bar's fill, 0..1, as computed in the last frame.
    float GetProgress() const { return progress; }

    void Update() override;
    void Reflect(engine::Reflector& r) override;

    // (z − startZ) / (endZ − startZ) clamped to 0..1; 0 when the two ends are equal.
    static float Fraction(float z, float startZ, float endZ);

private:
    float progress = 0.0f;
};

}  // namespace race
