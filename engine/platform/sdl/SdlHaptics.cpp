#include "engine/platform/sdl/SdlHaptics.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = std::string("no controller support: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlHaptics>(new SdlHaptics());
}

SdlHaptics::~SdlHaptics() {
    if (controller) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlHaptics::Controller() {
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (!candidate) continue;
        if (SDL_GameControllerHasRumble(candidate)) {
            controller = candidate;
            break;
        }
        SDL_GameControllerClose(candidate);
    }
    return controller;
}

void SdlHaptics::Play(HapticPattern pattern) {
    SDL_GameController* target = Controller();
    if (!target) return;
    const Rumble rumble = RumbleOf(pattern);
    SDL_GameControllerRumble(target, static_cast<Uint16>(rumble.low * 0xFFFF), static_cast<Uint16>(rumble.high * 0xFFFF),
                             static_cast<Uint32>(rumble.milliseconds));
}

std::string SdlHaptics::Describe() const {
    if (controller) {
        const char* name = SDL_GameControllerName(controller);
        return std::string("rumble on ") + (name ? name : "a controller");
    }
    return "controller rumble (none connected)";
}

}  // namespace engine
