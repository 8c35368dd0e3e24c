/*
 * Plays haptic patterns on one game controller, found lazily. Open takes just the subsystem; Play
 * asks Controller for a device every time, which keeps the cached one while it is attached and
 * otherwise closes it and scans again, so a later Play can pick up a controller plugged in
 * meanwhile.
 */
#include "engine/platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlSubsystem.h"

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open(std::string* error) {
    std::string why;
    auto subsystem = SdlSubsystem::Open(SDL_INIT_GAMECONTROLLER, &why);
    if (!subsystem) {
        if (error) *error = "no controller support: " + why;
        return nullptr;
    }
    std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
    haptics->subsystem = std::move(subsystem);
    return haptics;
}

// Runs before the subsystem member is released, which the close call needs.
SdlHaptics::~SdlHaptics() {
    if (controller) SDL_GameControllerClose(controller);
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
        // The first candidate able to rumble stays open for later calls; one that cannot is closed
        // again so its handle does not leak.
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
    // Strengths scale from 0..1 to SDL's 16-bit range: 0.5 becomes 32767, the fraction dropped.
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
