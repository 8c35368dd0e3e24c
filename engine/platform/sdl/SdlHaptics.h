// SdlHaptics: haptic patterns as game-controller rumble on the desktop, through SDL2's game
// controller subsystem, which it opens and closes on its own. It plays on the first connected
// controller that can rumble, looking again when that one is unplugged; with none connected a
// pattern does nothing. Each pattern is one buzz (RumbleOf).
#pragma once

#include <memory>
#include <string>

#include "engine/input/Haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlSubsystem;

class SdlHaptics final : public HapticsBackend {
public:
    // Null, with `error` saying why, when SDL's controller support cannot start.
    static std::unique_ptr<SdlHaptics> Open(std::string* error);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticPattern pattern) override;
    std::string Describe() const override;

private:
    SdlHaptics() = default;
    // The controller to rumble, opened on demand; null when none is connected.
    _SDL_GameController* Controller();

    std::unique_ptr<SdlSubsystem> subsystem;
    _SDL_GameController* controller = nullptr;
};

}  // namespace engine
