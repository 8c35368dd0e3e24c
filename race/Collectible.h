// Collectible: a pickup floating over the road — it spins, bobs, and shrinks away when a car
// drives through it. It is shown only on the levels of its window and then with its chance;
// touching it has no effect beyond its look (a boost pad on the same object gives the boost).
//
// Frame moments:
//   created      remembers its model's place and size; reads the stored level number and
//                draws once from the shared generator (part of the course's draws): outside
//                its levels, or against its chance, its object stays switched off
//   every frame  spins `rotationSpeed` degrees a second about its up axis and bobs
//                `verticalRange` metres peak to peak every `verticalCycleDuration` seconds,
//                by the time since the level loaded, so every collectible bobs in phase
//   trigger      any collider entering: the model shrinks to nothing over half a second; a
//                second car restarts the shrink from the full size
#pragma once

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace race {

class Collectible : public engine::Component {
public:
    DOWNRUSH_TYPE(Collectible)

    static constexpr float ShrinkSeconds = 0.5f;

    // Authored.
    engine::Ref<engine::SceneObject> visuals;  // the model that spins, bobs and shrinks
    float rotationSpeed = 0.0f;                // degrees a second
    float verticalRange = 0.0f;                // metres, peak to peak
    float verticalCycleDuration = 0.0f;        // seconds; 0: it does not bob
    int32_t minLevel = 1;
    int32_t maxLevel = std::numeric_limits<int32_t>::max();
    float chance = 1.0f;                       // of being shown on an allowed level

    // The model's local place and size when created.
    glm::vec3 originalPosition{0.0f};
    glm::vec3 originalScale{1.0f};

    // Height of the bob `seconds` after the level loaded, metres from the authored place.
    float BobAt(double seconds) const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine PickUp(float duration);
    engine::RoutineId pickUp;
};

}  // namespace race
