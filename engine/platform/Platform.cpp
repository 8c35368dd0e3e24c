/*
 * Empties the queue after moving it out, so each event arrives once.
 */
#include "engine/platform/Platform.h"

namespace engine {

void Platform::TakeQueued(std::vector<PlatformEvent>& events) {
    for (PlatformEvent& event : queued) events.push_back(std::move(event));
    queued.clear();
}

}  // namespace engine
