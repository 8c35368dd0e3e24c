/*
 * Calls the frame callback with a fixed frame time and the queued events, without waiting, until
 * it returns Stop.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {

void HeadlessPlatform::Run(const FrameCallback& onFrame) {
    Screen::Set(settings.width, settings.height, settings.dotsPerInch);
    for (;;) {
        events.clear();
        TakeQueued(events);
        if (onFrame(FrameInput{settings.frameTime, events}) == FrameAction::Stop) return;
    }
}

}  // namespace engine
