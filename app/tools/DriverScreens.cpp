/*
 * Instantiates the joystick and tuning screens under the given root, each only if the content has
 * its template, and ties the tuning panel to the player's car.
 */
#include "app/tools/DriverScreens.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ObjectTemplate.h"
#include "parameters_editor/UIConfigurator.h"
#include "race/CarController.h"

namespace app {

parameters_editor::UIConfigurator* AddDriverScreens(engine::SceneObject& root, const engine::ContentLibrary& content,
                                                    race::CarController& car, engine::Preferences* tuned,
                                                    std::function<void()> restart) {
    if (const engine::ObjectTemplate* joystick = content.FindTemplate(JoystickScreenId))
        engine::Instantiate(*joystick, &root);
    const engine::ObjectTemplate* tuning = content.FindTemplate(TuningScreenId);
    if (!tuning) return nullptr;
    // A tuning template without this component still leaves its objects under the root; the caller
    // gets null, just as with no template.
    auto* panel = engine::Instantiate(*tuning, &root).GetComponent<parameters_editor::UIConfigurator>();
    if (!panel) return nullptr;
    if (tuned) panel->SetPreferences(*tuned);
    panel->Tune(car, std::move(restart));
    return panel;
}

}  // namespace app
