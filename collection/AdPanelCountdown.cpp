/*
 * Runs the countdown as a routine that OnEnable restarts from the full count.
 */
#include "collection/AdPanelCountdown.h"

namespace collection {

void AdPanelCountdown::OnEnable() {
    if (engine::SceneObject* button = collectButton.Get()) button->SetActive(false);
    // Ends a countdown still running, which would otherwise go on beside the new one and show the
    // button early.
    StopAllRoutines();
    StartRoutine(CountDown());
}

engine::Routine AdPanelCountdown::CountDown() {
    for (int left = seconds; left > 0; --left) {
        if (engine::Label* text = label.Get()) text->SetText(prefix + std::to_string(left));
        engine::WaitRealSeconds second{1.0f};
        co_await second;
    }
    if (engine::Label* text = label.Get()) text->SetText(doneText);
    if (engine::SceneObject* button = collectButton.Get()) button->SetActive(true);
}

}  // namespace collection
