/*
 * Keeps at most one scheduled hint: showing and hiding both stop the pending routine first, so a
 * second show restarts the wait.
 */
#include "screens/TutorialDisplayTransition.h"

#include "template/ComponentExtensions.h"

namespace screens {

void TutorialDisplayTransition::StartTransitionShow(Callback callback) {
    StopRoutine(scheduled);
    scheduled = {};
    // The wait is a routine of this object, so none is started while it is inactive.
    if (Owner().ActiveInHierarchy()) scheduled = game_template::Invoke(*this, [this] { Show(); }, delay);
    if (callback) callback();
}

void TutorialDisplayTransition::StartTransitionHide(Callback callback) {
    StopRoutine(scheduled);
    scheduled = {};
    Hint().SetActive(false);
    if (callback) callback();
}

void TutorialDisplayTransition::Show() { Hint().SetActive(true); }

}  // namespace screens
