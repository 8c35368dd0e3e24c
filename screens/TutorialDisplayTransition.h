// TutorialDisplayTransition: the idle hint, as a screen's transition. Showing schedules the
// hint to appear after `delay` seconds of game time (the player has idled that long) and
// tells the screen at once that it is shown; hiding cancels a hint still waiting and puts it
// away. The hint is `hint` (a child, usually), or the transition's own object; the waiting is
// done on the transition's object, which must stay on meanwhile.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "template/UITransition.h"

namespace screens {

class TutorialDisplayTransition : public game_template::UITransition {
public:
    DOWNRUSH_TYPE(TutorialDisplayTransition)
    void Reflect(engine::Reflector& r) override {
        r.Field("delay", delay, {.tooltip = "seconds of idling before the hint comes"});
        r.Field("hint", hint);
        r.Method<&TutorialDisplayTransition::Show>("Show", this);
    }
    void StartTransitionShow(Callback callback = {}) override;
    void StartTransitionHide(Callback callback = {}) override;
    void Show();

    float delay = 2.0f;
    engine::Ref<engine::SceneObject> hint;

private:
    engine::SceneObject& Hint() { return hint.Get() ? *hint.Get() : Owner(); }
    engine::RoutineId scheduled;
};

}  // namespace screens
