/*
 * Runs a callback on the scene's game context and turns a missing manager or a wrongly typed value
 * into a logged error and false.
 */
#include "screens/LevelContext.h"

#include "engine/core/Log.h"
#include "template/GameManagerBase.h"

namespace screens {

bool WithContext(const std::string& who, const std::function<void(game_template::GameContextBase&)>& use) {
    game_template::GameManagerBase* manager = game_template::GameManagerBase::Instance();
    if (!manager) {
        engine::Log::Error(who + ": no game manager in the scene");
        return false;
    }
    // Only ContextTypeError is caught here; other exceptions reach the caller.
    try {
        use(manager->Context());
        return true;
    } catch (const game_template::ContextTypeError& error) {
        engine::Log::Error(who + ": " + error.what());
        return false;
    }
}

}  // namespace screens
