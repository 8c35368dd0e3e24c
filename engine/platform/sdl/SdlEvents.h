// Turns SDL's events into PlatformEvents. Positions come out in drawable pixels: `pixelScale`
// is drawable pixels per window point (2 on a high-DPI screen), `drawable` the drawable size
// (touch positions arrive as fractions of it).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvent.h"

union SDL_Event;

namespace engine {

// The event, or nothing for SDL events the game has no use for (joystick hot-plug and such).
std::optional<PlatformEvent> TranslateSdlEvent(const SDL_Event& event, float pixelScale, glm::vec2 drawable);

}  // namespace engine
