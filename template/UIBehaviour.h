// UIBehaviour: a screen that shows and hides itself through transitions (UITransition.h) and
// takes input only while shown. Its canvas group (added when missing) is the switch:
//
//   hidden   touches pass through (an invisible screen left on catches nothing)
//   showing  touches stop here and nothing on it takes them
//   shown    it takes touches, from the moment its show transition has finished
//   hiding   touches pass through from the moment hiding begins: the screen is leaving
//
// So a touch meant for a screen that is coming in never reaches what lies beneath it. When
// created it takes its transitions from its own scene object when none are authored: the
// first listed shows, the second hides (a UITransitionBasic is added for a missing one). On
// its first frame, unless told to show or hide before, it shows itself (`showAtStart`) or is
// put away at once, without playing its hide. Show and Hide are operations content calls
// (from a game state's binding, a button); a callback given in code runs after the
// transition's end. Show on a screen shown or showing (Hide on one hidden or hiding) changes
// nothing; a Show during a hide (or the other way round) takes over, and the older
// transition's end no longer counts. With `deactivateWhenHidden` the screen's object is
// switched off once hidden (nothing of it drawn) and on again when shown.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "template/UITransition.h"

namespace game_template {

class UIBehaviour : public engine::Component {
public:
    DOWNRUSH_TYPE(UIBehaviour)
    enum class Phase { Hidden, Showing, Shown, Hiding };
    using Callback = std::function<void()>;

    void Reflect(engine::Reflector& r) override {
        r.Field("showTransition", showTransition);
        r.Field("hideTransition", hideTransition);
        r.Field("showAtStart", showAtStart);
        r.Field("deactivateWhenHidden", deactivateWhenHidden);
        r.Method<static_cast<void (UIBehaviour::*)()>(&UIBehaviour::Show)>("Show", this);
        r.Method<static_cast<void (UIBehaviour::*)()>(&UIBehaviour::Hide)>("Hide", this);
    }
    void Awake() override;
    void Start() override;

    void Show() { Show(Callback{}); }
    virtual void Show(Callback callback);
    virtual void FinalizeShow();
    void Hide() { Hide(Callback{}); }
    virtual void Hide(Callback callback);
    virtual void FinalizeHide();

    Phase CurrentPhase() const { return phase; }
    bool IsShown() const { return phase == Phase::Shown; }
    engine::CanvasGroup* Group() const { return canvasGroup.Get(); }

    engine::Ref<UITransition> showTransition;
    engine::Ref<UITransition> hideTransition;
    bool showAtStart = false;
    bool deactivateWhenHidden = false;

private:
    void SetInput(bool takesTouches, bool stopsTouches);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    Phase phase = Phase::Hidden;
    uint64_t generation = 0;  // which Show or Hide a transition's end belongs to
};

}  // namespace game_template
