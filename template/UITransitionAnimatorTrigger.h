// UITransitionAnimatorTrigger: a screen comes in and goes out by firing a trigger of the
// animator (engine/anim/Animator.h) on its own scene object (`triggerNameShow`,
// `triggerNameHide`). It finishes once the animator has left the state it was in and the state
// it went to has played to its end. Should that never happen (a trigger no transition takes, a
// looping state), it gives up after `maxWaitSeconds` of real time, says so in the log and
// finishes anyway, so the screen takes input again.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "template/UITransition.h"

namespace game_template {

class UITransitionAnimatorTrigger : public UITransition {
public:
    DOWNRUSH_TYPE(UITransitionAnimatorTrigger)
    void Reflect(engine::Reflector& r) override {
        r.Field("triggerNameShow", triggerNameShow);
        r.Field("triggerNameHide", triggerNameHide);
        r.Field("maxWaitSeconds", maxWaitSeconds, {.tooltip = "real seconds before the transition gives up waiting"});
    }
    void Awake() override;
    void StartTransitionHide(Callback callback = {}) override;
    void StartTransitionShow(Callback callback = {}) override;

    std::string triggerNameShow;
    std::string triggerNameHide;
    float maxWaitSeconds = 5.0f;

private:
    void Fire(const std::string& trigger, Callback callback);
    engine::Routine Watch(int32_t startHash, std::string trigger, Callback callback);

    engine::Ref<engine::Animator> animator;
    engine::RoutineId watching;
};

}  // namespace game_template
