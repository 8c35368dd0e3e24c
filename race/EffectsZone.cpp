#include "race/EffectsZone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "race/CarController.h"
#include "race/CarOfCollider.h"

namespace race {
namespace {

// The cars inside tilting zones, in the order they came in. Zones along a loop or a wall
// overlap wherever a car's body spans their seam: leaving the one behind must leave the car
// on the one it is in, not upright for a moment.
struct Tilt {
    engine::Ref<CarController> car;
    engine::Ref<EffectsZone> zone;
};

std::vector<Tilt>& Tilts() {
    static std::vector<Tilt> tilts;
    return tilts;
}

void DropGoneTilts() {
    std::erase_if(Tilts(), [](const Tilt& t) { return !t.car || !t.zone; });
}

}  // namespace

void EffectsZone::Reflect(engine::Reflector& r) {
    r.Field("zoneForce", zoneForce, {.tooltip = "m/s²"});
    r.Field("forceRelation", forceRelation);
    r.Field("overrideFrameOfReference", overrideFrameOfReference);
    r.Field("barrelRotations", barrelRotations, {.tooltip = "whole rolls on leaving; the sign turns them"});
}

glm::vec3 EffectsZone::ForceOn(const engine::PhysicsBody& body) const {
    switch (forceRelation) {
        case ForceRelation::Body: return body.Rotation() * zoneForce;
        case ForceRelation::Global: return zoneForce;
        case ForceRelation::ZoneLocal: return GetTransform().Rotation() * zoneForce;
    }
    return zoneForce;
}

void EffectsZone::FixedUpdate() {
    // A body destroyed (or taken out of the world) while inside leaves no exit to remove it by.
    std::erase_if(affectedRbs, [](const engine::Ref<engine::PhysicsBody>& b) {
        return !b || b->IsDestroying() || !b->InWorld();
    });
    std::erase_if(affecedCustomGravities, [](const engine::Ref<CustomGravity>& g) { return !g || g->IsDestroying(); });
    if (zoneForce == glm::vec3(0.0f)) return;
    for (const engine::Ref<engine::PhysicsBody>& body : affectedRbs)
        body->AddForce(ForceOn(*body), engine::ForceMode::Acceleration);
}

void EffectsZone::OnTriggerEnter(engine::Collider& other) {
    if (engine::PhysicsBody* body = other.AttachedBody()) {
        const bool listed = std::any_of(affectedRbs.begin(), affectedRbs.end(),
                                        [body](const engine::Ref<engine::PhysicsBody>& b) { return b.Get() == body; });
        if (!listed) affectedRbs.emplace_back(body);
    }
    if (auto* gravity = other.Owner().GetComponent<CustomGravity>()) affecedCustomGravities.emplace_back(gravity);
    CarController* car = CarOfCollider(other);
    if (car && overrideFrameOfReference) {
        car->SetFrameOfReference(GetTransform().Rotation());
        DropGoneTilts();
        Tilts().push_back({car, this});
    }
}

void EffectsZone::OnTriggerExit(engine::Collider& other) {
    if (engine::PhysicsBody* body = other.AttachedBody())
        std::erase_if(affectedRbs, [body](const engine::Ref<engine::PhysicsBody>& b) { return b.Get() == body; });
    if (auto* gravity = other.Owner().GetComponent<CustomGravity>()) {
        gravity->zoneOverride = glm::vec3(0.0f);
        auto at = std::find_if(affecedCustomGravities.begin(), affecedCustomGravities.end(),
                               [gravity](const engine::Ref<CustomGravity>& g) { return g.Get() == gravity; });
        if (at != affecedCustomGravities.end()) affecedCustomGravities.erase(at);
    }
    CarController* car = CarOfCollider(other);
    if (!car) return;
    if (overrideFrameOfReference) Untilt(*car);
    if (barrelRotations != 0)
        car->Rotate({0.0f, 0.0f, static_cast<float>(barrelRotations) * 360.0f},
                    static_cast<float>(std::abs(barrelRotations)) * SecondsPerBarrelRoll);
}

void EffectsZone::Untilt(CarController& car) {
    std::vector<Tilt>& tilts = Tilts();
    std::erase_if(tilts, [&](const Tilt& t) { return t.car.Get() == &car && t.zone.Get() == this; });
    DropGoneTilts();
    // Still inside another tilting zone: the last one entered holds; otherwise upright.
    for (auto t = tilts.rbegin(); t != tilts.rend(); ++t)
        if (t->car.Get() == &car) {
            car.SetFrameOfReference(t->zone->GetTransform().Rotation());
            return;
        }
    car.SetFrameOfReference(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace race
