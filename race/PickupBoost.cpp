/*
 * Turns a trigger contact into a timed boost, handing both authored values to the car unchanged;
 * the pad keeps no state between contacts.
 */
#include "race/PickupBoost.h"

#include "engine/core/Reflector.h"
#include "race/CarOfCollider.h"

namespace race {

void PickupBoost::Reflect(engine::Reflector& r) {
    r.Field("duration", duration, {.tooltip = "seconds"});
    r.Field("strentgh", strentgh, {.tooltip = "the boost value while it lasts"});
}

void PickupBoost::OnTriggerEnter(engine::Collider& other) {
    if (CarController* car = CarOfCollider(other)) car->Boost(duration, strentgh);
}

}  // namespace race
