#include "hazards/Focus.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "hazards/RaceCameraInterface.h"
#include "toolkit/Modules.h"

namespace hazards {

RaceCameraInterface* Focus::Camera() {
    auto* camera = toolkit::Modules::Get<RaceCameraInterface>();
    const auto* component = dynamic_cast<const engine::Component*>(camera);
    if (component && (component->IsDestroying() || !component->Owner().ActiveInHierarchy())) return nullptr;
    return camera;
}

Focus::~Focus() {
    if (active) End(0.0f);
}

void Focus::Begin(engine::SceneObject& prop, float timeScale, float aimSeconds, std::optional<float> fieldOfView) {
    active = true;
    engine::Time::SetTimeScale(timeScale);
    RaceCameraInterface* camera = Camera();
    if (!camera) return;
    camera->SetOverrideLookAt(&prop, aimSeconds);
    if (fieldOfView) {
        camera->SetOverrideFieldOfView(*fieldOfView);
        narrowed = true;
    }
}

void Focus::End(float aimSeconds) {
    active = false;
    if (RaceCameraInterface* camera = Camera()) {
        if (narrowed) camera->SetOverrideFieldOfView(0.0f);
        camera->SetOverrideLookAt(nullptr, aimSeconds);
    }
    narrowed = false;
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace hazards
