// Input: what gameplay reads of the player's input this frame — the primary pointer (first
// finger or left mouse button), every touch with its id, the keys, the screen's size and dots
// per inch. It reads the current scene's InputSystem, sampled at the frame's input moment, so
// from Start and Update on it holds this frame's input; without a scene (or before the first
// frame) it reads as nothing touched.
//
//   const engine::PointerState& pointer = engine::Input::Primary();
//   if (pointer.pressedThisFrame && engine::RaycastUI(pointer.position).empty()) ...
//   if (engine::Input::KeyHeld(engine::Key::Left)) ...
//
// Positions are screen pixels, x to the right and y upwards from the bottom left (InputState.h).
// Main thread only.
#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    Input() = delete;

    static const InputState& State();

    static const PointerState& Primary() { return State().Primary(); }
    static std::span<const Touch> Touches() { return State().Touches(); }
    static bool KeyHeld(Key key) { return State().KeyHeld(key); }
    static bool KeyPressed(Key key) { return State().KeyPressed(key); }
    static bool KeyReleased(Key key) { return State().KeyReleased(key); }

    // Drawable pixels and density, as the platform last reported them.
    static glm::vec2 ScreenSize();
    static float DotsPerInch();
};

}  // namespace engine
