// Reading and writing the game context for the level screens: the game manager's context,
// when the scene has a manager, and a guard that turns a property declared with the wrong
// type (or not at all) into an error in the log that names the screen, instead of ending the
// game: the operation stops there, the rest of the game goes on.
#pragma once

#include <functional>
#include <string>

namespace game_template {
class GameContextBase;
}

namespace screens {

// Runs `use` on the context; false (after logging, for `who`) when there is none or a read
// raised ContextTypeError.
bool WithContext(const std::string& who, const std::function<void(game_template::GameContextBase&)>& use);

}  // namespace screens
