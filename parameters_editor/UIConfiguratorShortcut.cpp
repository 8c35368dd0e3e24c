/*
 * Counts the fingers still down and toggles the panel only when that count rises to the threshold,
 * so held fingers toggle once.
 */
#include "parameters_editor/UIConfiguratorShortcut.h"

#include "engine/input/Input.h"
#include "parameters_editor/UIConfigurator.h"

namespace parameters_editor {

void UIConfiguratorShortcut::Update() {
    int fingers = 0;
    for (const engine::Touch& touch : engine::Input::Touches())
        if (!touch.ended) ++fingers;
    const bool tapped = fingers >= Fingers && fingersBefore < Fingers;
    // Stored before the early return, or later frames would compare with an old count.
    fingersBefore = fingers;
    if (!tapped && !engine::Input::KeyPressed(engine::Key::F2)) return;
    if (UIConfigurator* panel = UIConfigurator::Instance()) panel->Toggle();
}

}  // namespace parameters_editor
