// SdlSubsystem: the one owner of SDL's set-up and shut-down. Every part of the desktop build
// that needs SDL (the window and its events, audio, game controllers) opens the subsystems
// it uses through here and keeps the handle while it uses them; SDL_Quit runs when the last
// handle goes, never while another part still needs SDL.
//
//   std::string error;
//   auto audio = engine::SdlSubsystem::Open(SDL_INIT_AUDIO, &error);
//   if (!audio) Log::Error("No sound: " + error);
//
// The window (SdlPlatform) holds the video subsystem, SdlAudio the audio, SdlVibration the
// game controllers.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlSubsystem {
public:
    // Starts the SDL_INIT_* subsystems in `flags`. Null, with `error` set, when SDL cannot.
    static std::unique_ptr<SdlSubsystem> Open(uint32_t flags, std::string* error);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    uint32_t Flags() const { return flags; }
    // Handles open now, in the whole process.
    static int OpenCount();

private:
    explicit SdlSubsystem(uint32_t flags) : flags(flags) {}
    uint32_t flags;
};

}  // namespace engine
