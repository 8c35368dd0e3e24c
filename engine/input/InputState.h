// InputState: what the player's fingers, mouse and keyboard did in one frame, built from the
// platform's events (PlatformEvent.h) — the primary pointer, every touch by id, the keys, the
// typed text — and the ordered pointer actions the user interface dispatches.
//
// Positions here are screen pixels with x to the right and y upwards, origin at the bottom
// left: the game's convention. The platform's events count from the top left, y down, and
// are turned over on the way in.
//
// The primary pointer is the first finger down while no pointer is primary, or else the left
// mouse button; it stays primary until it lifts, even while other fingers come and go. Touch
// ids are small numbers given in order of arrival (the lowest one free, from 0); the left
// mouse button is pointer -1. Mouse events a platform made up from a touch are dropped (the
// touch came as well). Losing the window's focus lifts every key, finger and button.
//
// One frame: BeginFrame (forgets what happened "this frame"), then Apply for each event in
// arrival order. Nothing allocates once the lists have grown. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PlatformEvent.h"

namespace engine {

inline constexpr int MousePointerId = -1;

// The pointer the game steers with: the first finger, or the left mouse button.
struct PointerState {
    glm::vec2 position{0.0f};        // where it is, or was last seen (the mouse: also hovering)
    bool pressedThisFrame = false;   // went down during this frame
    bool held = false;               // is down now
    bool releasedThisFrame = false;  // came up during this frame (a tap inside one frame: both)
    int id = MousePointerId;         // the finger's touch id, or MousePointerId
    bool operator==(const PointerState&) const = default;
};

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};  // where it came down
    glm::vec2 delta{0.0f};          // moved during this frame
    bool began = false;             // came down this frame
    bool ended = false;             // lifted this frame (or was cancelled); gone next frame
    int64_t platformId = 0;         // the platform's own finger id
    bool operator==(const Touch&) const = default;
};

// One step of one pointer, in the order they happened: what the UI turns into pointer events.
enum class PointerActionType { Down, Move, Up, Cancel };

struct PointerAction {
    PointerActionType type = PointerActionType::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    bool operator==(const PointerAction&) const = default;
};

class InputState {
public:
    InputState();

    // Starts a frame on a screen of `screenSize` drawable pixels.
    void BeginFrame(glm::vec2 screenSize);
    void Apply(const PlatformEvent& event);

    const PointerState& Primary() const { return primary; }
    // Every finger down, and those lifted this frame, in order of arrival.
    std::span<const Touch> Touches() const { return touches; }
    const Touch* FindTouch(int id) const;
    // Where the pointer `id` is (a touch, or MousePointerId); false when it is not down.
    bool PointerPosition(int id, glm::vec2& position) const;

    bool KeyHeld(Key key) const { return Flag(keysHeld, key); }
    bool KeyPressed(Key key) const { return Flag(keysPressed, key); }  // went down this frame (not repeats)
    bool KeyReleased(Key key) const { return Flag(keysReleased, key); }
    // KeyDown (repeats included) and TextInput events of this frame, in order: what a text
    // field needs to edit.
    std::span<const PlatformEvent> KeyboardEvents() const { return keyboard; }
    const std::string& TypedText() const { return typed; }

    glm::vec2 MousePosition() const { return mousePosition; }
    bool MouseHeld(MouseButton button) const;
    std::span<const PointerAction> PointerActions() const { return actions; }
    glm::vec2 ScreenSize() const { return screen; }

private:
    static constexpr size_t KeySlots = 128;
    static bool Flag(const std::array<bool, KeySlots>& flags, Key key);
    glm::vec2 FromPlatform(glm::vec2 position) const { return {position.x, screen.y - position.y}; }

    void TouchDown(int64_t platformId, glm::vec2 position);
    void TouchMove(int64_t platformId, glm::vec2 position);
    void TouchUp(int64_t platformId, glm::vec2 position, bool cancelled);
    void MouseDown(MouseButton button, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void MouseUp(MouseButton button, glm::vec2 position, bool cancelled);
    void PrimaryDown(int id, glm::vec2 position);
    void PrimaryUp(int id, glm::vec2 position);
    void KeyDown(const PlatformEvent& event);
    void KeyUp(Key key);
    void LoseFocus();
    Touch* Live(int64_t platformId);
    int FreeTouchId() const;

    glm::vec2 screen{0.0f};
    PointerState primary;
    bool primaryLive = false;  // a pointer is primary now (primary.id names it)
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    std::array<bool, 4> mouseHeld{};
    std::array<bool, KeySlots> keysHeld{};
    std::array<bool, KeySlots> keysPressed{};
    std::array<bool, KeySlots> keysReleased{};
    std::vector<PlatformEvent> keyboard;
    std::string typed;
    std::vector<PointerAction> actions;
};

}  // namespace engine
