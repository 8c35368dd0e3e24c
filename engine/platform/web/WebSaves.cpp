/*
 * Asks the JS side whether saves persist and words the answer for the log; Describe calls
 * Persistent and adds the reason only when the answer is no.
 */
#include "engine/platform/web/WebSaves.h"

#include <array>

#include "engine/platform/web/WebBrowser.h"

namespace engine::WebSaves {

bool Persistent(std::string* why) {
    std::array<char, 512> reason{};
    const bool persistent = downrush_web_saves_persistent(reason.data(), static_cast<int>(reason.size())) != 0;
    if (why) *why = reason.data();
    return persistent;
}

std::string Describe() {
    std::string why;
    if (Persistent(&why)) return "IndexedDB";
    return "memory only, until the page closes (" + why + ")";
}

}  // namespace engine::WebSaves
