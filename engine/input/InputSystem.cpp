/*
 * Queues the platform's events as they are delivered and, on the first Sample of a frame, replays
 * them in order into a freshly begun InputState, then empties the queue.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace engine {

InputSystem& InputSystem::Of(Scene& scene) {
    if (InputSystem* system = scene.GetSystem<InputSystem>()) return *system;
    return scene.AddSystem<InputSystem>();
}

InputSystem* InputSystem::Find(const Scene& scene) { return scene.GetSystem<InputSystem>(); }

void InputSystem::Deliver(std::span<const PlatformEvent> events) {
    pending.insert(pending.end(), events.begin(), events.end());
}

void InputSystem::Sample() {
    // The frame number is the guard: events delivered after this frame's first Sample stay pending
    // until the next frame.
    if (sampledFrame == Time::FrameCount()) return;
    sampledFrame = Time::FrameCount();
    state.BeginFrame(Screen::Size());
    for (const PlatformEvent& event : pending) state.Apply(event);
    pending.clear();
}

}  // namespace engine
