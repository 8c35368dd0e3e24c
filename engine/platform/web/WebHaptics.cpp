/*
 * Turns each haptic pattern into one vibration, handing only the milliseconds from RumbleOf to the
 * page's JS side.
 */
#include "engine/platform/web/WebHaptics.h"

#include "engine/platform/web/WebBrowser.h"

namespace engine {

void WebHaptics::Play(HapticPattern pattern) { downrush_web_vibrate(RumbleOf(pattern).milliseconds); }

std::string WebHaptics::Describe() const {
    return downrush_web_can_vibrate() ? "navigator.vibrate" : "none (this browser cannot vibrate)";
}

}  // namespace engine
