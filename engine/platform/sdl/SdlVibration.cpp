/*
 * Plays each pattern on a controller that is looked for only when needed: Play asks Controller for
 * a target, which keeps the open one while it stays attached and otherwise scans the joysticks
 * again. Open starts the SDL subsystem before anything else, and that handle has to outlive the
 * controller opened under it.
 */
#include "engine/platform/sdl/SdlVibration.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlSubsystem.h"

namespace engine {

std::unique_ptr<SdlVibration> SdlVibration::Open(std::string* error) {
    std::string why;
    auto subsystem = SdlSubsystem::Open(SDL_INIT_GAMECONTROLLER, &why);
    if (!subsystem) {
        if (error) *error = "no controller support: " + why;
        return nullptr;
    }
    std::unique_ptr<SdlVibration> haptics(new SdlVibration());
    haptics->subsystem = std::move(subsystem);
    return haptics;
}

// The body runs before the members are destroyed, so the controller is closed while the subsystem
// handle still keeps SDL running.
SdlVibration::~SdlVibration() {
    if (controller) SDL_GameControllerClose(controller);
}

SDL_GameController* SdlVibration::Controller() {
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

void SdlVibration::Play(HapticPattern pattern) {
    SDL_GameController* target = Controller();
    if (!target) return;
    const Rumble rumble = RumbleOf(pattern);
    // Strengths must lie within 0 to 1 to fit SDL's 16 bits: 0.5 * 65535 is cut to 32767.
    SDL_GameControllerRumble(target, static_cast<Uint16>(rumble.low * 0xFFFF), static_cast<Uint16>(rumble.high * 0xFFFF),
                             static_cast<Uint32>(rumble.milliseconds));
}

std::string SdlVibration::Describe() const {
    if (controller) {
        const char* name = SDL_GameControllerName(controller);
        return std::string("rumble on ") + (name ? name : "a controller");
    }
    return "controller rumble (none connected)";
}

}  // namespace engine
