// InputSystem: the scene's input — a scene system that turns the platform's events into the
// frame's InputState at the frame's input moment (after the physics steps, before Start and
// Update; see engine/core/Component.h), so every Update reads the input of its own frame.
//
// The app hands it each frame's events before running the frame (Deliver); scripted input
// (PointerScript) reaches it the same way, through Platform::QueueEvent. Systems that act on
// input at the same moment (the user interface) call Sample() first: it runs once a frame,
// whichever system asks first. Gameplay reads the state through Input (Input.h).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/input/InputState.h"

namespace engine {

class Scene;

class InputSystem final : public SceneSystem {
public:
    static InputSystem& Of(Scene& scene);
    static InputSystem* Find(const Scene& scene);

    // The events of the frame about to run, in arrival order.
    void Deliver(std::span<const PlatformEvent> events);
    // Applies what was delivered, once per frame (later calls in the same frame do nothing).
    void Sample();
    void SampleInput() override { Sample(); }

    const InputState& State() const { return state; }

    // A text field has the keyboard: the app turns the platform's text input on while this
    // is set (it may raise a phone's keyboard).
    void SetTextInputWanted(bool wanted) { textInputWanted = wanted; }
    bool TextInputWanted() const { return textInputWanted; }

private:
    InputState state;
    std::vector<PlatformEvent> pending;
    int64_t sampledFrame = -1;
    bool textInputWanted = false;
};

}  // namespace engine
