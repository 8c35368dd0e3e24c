/*
 * Turns a haptic pattern into its length in milliseconds for the browser to buzz, and describes
 * what it found.
 */
#include "engine/platform/web/WebVibration.h"

#include "engine/platform/web/WebBrowser.h"

namespace engine {

void WebVibration::Play(HapticPattern pattern) { downrush_web_vibrate(RumbleOf(pattern).milliseconds); }

std::string WebVibration::Describe() const {
    return downrush_web_can_vibrate() ? "navigator.vibrate" : "none (this browser cannot vibrate)";
}

}  // namespace engine
