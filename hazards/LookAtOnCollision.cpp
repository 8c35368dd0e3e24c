/*
 * Decides on a collision between playing the close-up and removing the component; either way it
 * ends up destroyed, while a hit with no player car registered leaves it waiting for the next.
 */
#include "hazards/LookAtOnCollision.h"

#include "engine/core/Scene.h"
#include "hazards/Focus.h"
#include "hazards/PlayerCarInterface.h"
#include "toolkit/Modules.h"

namespace hazards {

void LookAtOnCollision::Reflect(engine::Reflector& r) {
    r.Field("duration", duration, {.tooltip = "real seconds the close-up holds"});
    r.Field("fadeIn", fadeIn);
    r.Field("fadeOut", fadeOut);
    r.Field("timeScale", timeScale);
}

void LookAtOnCollision::OnCollisionEnter(const engine::Collision&) {
    if (playing || IsDestroying()) return;
    const auto* player = toolkit::Modules::Get<PlayerCarInterface>();
    if (!player) return;
    // With the car at z 100, a prop at 150 is still too near and one at 151 plays.
    if (GetTransform().Position().z > player->CarPosition().z + AheadOfPlayer) {
        playing = true;
        StartRoutine(CloseUp());
    } else {
        GetScene().Destroy(*this);
    }
}

engine::Routine LookAtOnCollision::CloseUp() {
    Focus focus;
    focus.Begin(Owner(), timeScale, fadeIn, CloseUpFieldOfView);
    co_await engine::WaitRealSeconds{duration};
    // Ended explicitly so the aim fades; left to the destructor, it would snap back.
    focus.End(fadeOut);
    playing = false;
    GetScene().Destroy(*this);
}

}  // namespace hazards
