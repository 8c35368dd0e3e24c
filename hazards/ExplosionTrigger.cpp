#include "hazards/ExplosionTrigger.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "hazards/Focus.h"
#include "hazards/RaceCameraInterface.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace hazards {

void ExplosionTrigger::Reflect(engine::Reflector& r) {
    r.Field("explosion", explosion);
    r.Field("useSlowdownAndFocus", useSlowdownAndFocus, {.tooltip = "half speed and the camera on the blast"});
    r.Field("armingTime", armingTime, {.tooltip = "seconds after it is made before it reacts"});
}

void ExplosionTrigger::Awake() {
    if (armingTime <= 0.0f) return;
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        StartRoutine(Arm(armingTime));
    }
}

engine::Routine ExplosionTrigger::Arm(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Back in the world, the box meets what is inside it at the next physics step.
    if (auto* box = Owner().GetComponent<engine::BoxCollider>(); box && !fired) box->SetEnabled(true);
}

void ExplosionTrigger::OnTriggerEnter(engine::Collider&) {
    // The box leaves the world at once, yet the other entries of this step were gathered
    // before: without this, two cars side by side would set it off twice.
    if (fired) return;
    fired = true;
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        GetScene().Destroy(*box);
    }
    Explosion* blast = explosion.Get();
    if (blast) blast->Explode();
    if (useSlowdownAndFocus && blast) StartRoutine(SlowdownAndFocus(engine::Ref<engine::SceneObject>(&blast->Owner())));
}

engine::Routine ExplosionTrigger::SlowdownAndFocus(engine::Ref<engine::SceneObject> blast) {
    Focus focus;
    focus.Begin(*blast, FocusTimeScale, 0.1f);
    if (toolkit::HapticInterface* haptic = toolkit::Modules::Haptic()) haptic->Heavy();
    if (RaceCameraInterface* camera = Focus::Camera()) camera->ShortShake(0.5f, 0.25f);
    co_await engine::WaitSeconds{FocusSeconds};
    focus.End(0.25f);
}

}  // namespace hazards
