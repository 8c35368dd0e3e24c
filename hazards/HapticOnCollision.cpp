/*
 * Filters collisions by the other object's own components: with no object, or no
 * PlayerCarInterface directly on it, nothing buzzes, and without a haptic module the bump passes
 * silently.
 */
#include "hazards/HapticOnCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "hazards/PlayerCarInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace hazards {

void HapticOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.object || !collision.object->GetComponent<PlayerCarInterface>()) return;
    if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Success();
}

}  // namespace hazards
