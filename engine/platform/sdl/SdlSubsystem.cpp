#include "engine/platform/sdl/SdlSubsystem.h"

#include <SDL.h>

namespace engine {
namespace {
int openHandles = 0;
}  // namespace

std::unique_ptr<SdlSubsystem> SdlSubsystem::Open(uint32_t flags, std::string* error) {
    // SDL counts each subsystem's users itself; we count the handles to know when to quit.
    if (SDL_InitSubSystem(flags) != 0) {
        if (error) *error = SDL_GetError();
        if (openHandles == 0) SDL_Quit();
        return nullptr;
    }
    ++openHandles;
    return std::unique_ptr<SdlSubsystem>(new SdlSubsystem(flags));
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(flags);
    if (--openHandles == 0) SDL_Quit();
}

int SdlSubsystem::OpenCount() { return openHandles; }

}  // namespace engine
