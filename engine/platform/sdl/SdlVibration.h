// SdlVibration: haptic patterns as game-controller rumble on the desktop, through SDL2's game
// controller subsystem, which it opens and closes on its own. It plays on the first connected
// controller that can rumble, looking again when that one is unplugged; with none connected a
// pattern does nothing. Each pattern is one buzz (RumbleOf).
#pragma once

#include <memory>
#include <string>

#include "engine/input/Vibration.h"

struct _SDL_GameController;

namespace engine {

class SdlSubsystem;

class SdlVibration final : public VibrationBackend {
public:
    // Null, with `error` saying why, when SDL's controller support cannot start.
    static std::unique_ptr<SdlVibration> Open(std::string* error);
    ~SdlVibration() override;
    SdlVibration(const SdlVibration&) = delete;
    SdlVibration& operator=(const SdlVibration&) = delete;

    void Play(HapticPattern pattern) override;
    std::string Describe() const override;

private:
    SdlVibration() = default;
    // The controller to rumble, opened on demand; null when none is connected.
    _SDL_GameController* Controller();

    std::unique_ptr<SdlSubsystem> subsystem;
    _SDL_GameController* controller = nullptr;
};

}  // namespace engine
