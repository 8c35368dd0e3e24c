/*
 * Pairs Begin, which slows time and takes over the camera's aim, with End, which undoes both. The
 * active flag tells the destructor whether an End is still owed, and narrowed tells End whether
 * the view has to be released as well.
 */
#include "hazards/Focus.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "hazards/RaceCameraInterface.h"
#include "toolkit/Modules.h"

namespace hazards {

RaceCameraInterface* Focus::Camera() {
    auto* camera = toolkit::Modules::Get<RaceCameraInterface>();
    // Component state is not reachable through the interface, hence the cast; a camera that is no
    // component is returned unchecked.
    const auto* component = dynamic_cast<const engine::Component*>(camera);
    if (component && (component->IsDestroying() || !component->Owner().ActiveInHierarchy())) return nullptr;
    return camera;
}

Focus::~Focus() {
    if (active) End(0.0f);
}

void Focus::Begin(engine::SceneObject& prop, float timeScale, float aimSeconds, std::optional<float> fieldOfView) {
    active = true;
    time = game_template::TimeManager::Instance();
    if (time)
        time->SlowMotionIn(timeScale, 0.0f);
    else
        game_template::TimeManager::SetTimeScale(timeScale);
    RaceCameraInterface* camera = Camera();
    if (!camera) return;
    camera->SetOverrideLookAt(&prop, aimSeconds);
    if (fieldOfView) {
        camera->SetOverrideFieldOfView(*fieldOfView);
        narrowed = true;
    }
}

void Focus::End(float aimSeconds) {
    // Cleared first, so the destructor does not run End again and cut a timed swing back short.
    active = false;
    if (RaceCameraInterface* camera = Camera()) {
        // Released only if this focus narrowed it, leaving an override set elsewhere alone.
        if (narrowed) camera->SetOverrideFieldOfView(0.0f);
        camera->SetOverrideLookAt(nullptr, aimSeconds);
    }
    narrowed = false;
    // Cut off with the scene going, the time manager may be on its way out too: then the
    // speed alone.
    game_template::TimeManager* manager = time.Get();
    if (manager && !manager->IsDestroying() && manager->Owner().ActiveInHierarchy())
        manager->SlowMotionOut(0.0f);
    else
        game_template::TimeManager::SetTimeScale(1.0f);
}

}  // namespace hazards
