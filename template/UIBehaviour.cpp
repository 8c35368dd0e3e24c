/*
 * Shows and hides a UI object through a pair of transitions, switching its touch input along the
 * way. Show and Hide set the phase and input, then hand the transition a completion function that
 * finalizes the change and runs the caller's callback. The generation counter ties each completion
 * to the call that started it, so a superseded one does nothing.
 */
#include "template/UIBehaviour.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "template/ComponentExtensions.h"

namespace game_template {

void UIBehaviour::SetInput(bool takesTouches, bool stopsTouches) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = takesTouches;
        group->blocksRaycasts = stopsTouches;
    }
}

void UIBehaviour::Awake() {
    canvasGroup = GetOrAddComponent<engine::CanvasGroup>(Owner());
    SetInput(false, false);
    if (showTransition.Get() && hideTransition.Get()) return;
    // Listed before anything is added, so a lone transition serves for showing and hiding gets a
    // new basic one.
    const std::vector<UITransition*> listed = Owner().GetComponents<UITransition>();
    if (!showTransition.Get()) showTransition = listed.empty() ? Owner().AddComponent<UITransitionBasic>() : listed[0];
    if (!hideTransition.Get()) hideTransition = listed.size() < 2 ? Owner().AddComponent<UITransitionBasic>() : listed[1];
}

void UIBehaviour::Start() {
    if (generation > 0) return;  // told what to do before its first frame
    if (showAtStart) {
        Show();
        return;
    }
    // Counts as a call, so a later Hide sees the object as already hidden.
    ++generation;
    if (UITransition* transition = hideTransition.Get()) transition->SnapHidden();
    FinalizeHide();
}

void UIBehaviour::Show(Callback callback) {
    if (phase == Phase::Shown || phase == Phase::Showing) {
        // Runs at once, even if the show under way has not finished.
        if (callback) callback();
        return;
    }
    if (deactivateWhenHidden) Owner().SetActive(true);
    const uint64_t mine = ++generation;
    phase = Phase::Showing;
    // While appearing, the group blocks touches but does not react to them; FinalizeShow makes it
    // interactable.
    SetInput(false, true);
    UITransition* transition = showTransition.Get();
    auto done = [this, mine, callback = std::move(callback)] {
        // If Show took 1 and a Hide then took 2, the late end of the show finds 1 != 2 and drops
        // its callback too.
        if (mine != generation) return;
        FinalizeShow();
        if (callback) callback();
    };
    if (transition) transition->StartTransitionShow(std::move(done));
    else done();
}

void UIBehaviour::FinalizeShow() {
    phase = Phase::Shown;
    SetInput(true, true);
}

void UIBehaviour::Hide(Callback callback) {
    // Before the first Show, Hide or Start the generation is 0, so a hide then runs in full even
    // if the phase already reads Hidden.
    if ((phase == Phase::Hidden && generation > 0) || phase == Phase::Hiding) {
        if (callback) callback();
        return;
    }
    const uint64_t mine = ++generation;
    phase = Phase::Hiding;
    SetInput(false, false);
    UITransition* transition = hideTransition.Get();
    auto done = [this, mine, callback = std::move(callback)] {
        if (mine != generation) return;
        FinalizeHide();
        if (callback) callback();
    };
    if (transition) transition->StartTransitionHide(std::move(done));
    else done();
}

void UIBehaviour::FinalizeHide() {
    phase = Phase::Hidden;
    SetInput(false, false);
    // Deactivation waits until the hide transition has reported its end, so the object stays
    // active while it plays.
    if (deactivateWhenHidden) Owner().SetActive(false);
}

}  // namespace game_template
