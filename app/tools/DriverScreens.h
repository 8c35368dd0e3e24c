// The screens the player drives with, over a drive or a race: the on-screen joystick (shown
// while the player chose it over the swipe stick; content/screens/joystick.json) and the car
// tuning panel (content/screens/tuning.json), handed the player's car so its tuned fields
// show as rows and its tuned values apply at once. Content without them drives without them.
#pragma once

#include <functional>

namespace engine {
class ContentLibrary;
class Preferences;
class SceneObject;
}  // namespace engine
namespace parameters_editor {
class UIConfigurator;
}
namespace race {
class CarController;
}

namespace app {

inline constexpr const char* JoystickScreenId = "screens/joystick";
inline constexpr const char* TuningScreenId = "screens/tuning";

// Adds both under `root`; the panel keeps its values in `tuned` (null: the data folder's, see
// UIConfigurator.h) and its "restart level" calls `restart`. The panel, or null.
parameters_editor::UIConfigurator* AddDriverScreens(engine::SceneObject& root, const engine::ContentLibrary& content,
                                                    race::CarController& car, engine::Preferences* tuned,
                                                    std::function<void()> restart);

}  // namespace app
