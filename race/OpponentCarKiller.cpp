/*
 * Passes the player's contact with an opponent's trigger on to that opponent's Kill; one already
 * disabled gives no second pulse, shake or sound.
 */
#include "race/OpponentCarKiller.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "race/AICar.h"
#include "race/CameraController.h"
#include "race/CarSounds.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace race {

void OpponentCarKiller::OnTriggerEnter(engine::Collider& other) {
    // The trigger is the opponent's separator, a child of its car.
    AICar* opponent = other.Owner().GetComponentInParent<AICar>();
    if (!opponent || opponent->Disabled()) return;
    if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Medium();
    if (CameraController* camera = toolkit::Modules::Get<CameraController>()) camera->ShortShake(0.5f, 0.25f);
    CarSounds::Play("knockout");
    // The direction points from the player's car to the opponent: x = 1 and x = 3 give +2, away
    // from the player.
    opponent->Kill(opponent->GetTransform().Position() - GetTransform().Position());
}

}  // namespace race
