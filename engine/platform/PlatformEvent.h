// PlatformEvent: one thing the player or the system did between two frames (a key, a mouse
// button, a finger, typed text, a resize, a request to quit), in the platform's own terms but
// free of any backend's types. The platform collects them in arrival order and hands the
// whole list to the frame that follows (FrameInput::events); none is dropped.
//
// Positions are in drawable pixels (what the renderer draws into), origin at the top left,
// y down. Touch ids are the backend's finger ids; the mouse is its own device with buttons.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Enum.h"

// The keys the game and its tools name (logs, input scripts); every other key is Unknown.
#define ENGINE_KEYS(X)                                                                                           \
    X(Unknown, 0) X(Escape, 1) X(Enter, 2) X(Space, 3) X(Backspace, 4) X(Tab, 5) X(Delete, 6) X(Left, 7)       \
    X(Right, 8) X(Up, 9) X(Down, 10) X(Home, 11) X(End, 12) X(PageUp, 13) X(PageDown, 14) X(LeftShift, 15)   \
    X(RightShift, 16) X(LeftControl, 17) X(RightControl, 18) X(LeftAlt, 19) X(RightAlt, 20) X(F1, 21)       \
    X(F2, 22) X(F3, 23) X(F4, 24) X(F5, 25) X(F6, 26) X(F7, 27) X(F8, 28) X(F9, 29) X(F10, 30) X(F11, 31)  \
    X(F12, 32) X(A, 40) X(B, 41) X(C, 42) X(D, 43) X(E, 44) X(F, 45) X(G, 46) X(H, 47) X(I, 48) X(J, 49)    \
    X(K, 50) X(L, 51) X(M, 52) X(N, 53) X(O, 54) X(P, 55) X(Q, 56) X(R, 57) X(S, 58) X(T, 59) X(U, 60)      \
    X(V, 61) X(W, 62) X(X, 63) X(Y, 64) X(Z, 65) X(Digit0, 70) X(Digit1, 71) X(Digit2, 72) X(Digit3, 73)   \
    X(Digit4, 74) X(Digit5, 75) X(Digit6, 76) X(Digit7, 77) X(Digit8, 78) X(Digit9, 79)

#define ENGINE_PLATFORM_EVENT_TYPES(X)                                                                    \
    X(Quit, 0) X(Resized, 1) X(FocusLost, 2) X(FocusGained, 3) X(KeyDown, 4) X(KeyUp, 5) X(TextInput, 6) \
    X(MouseDown, 7) X(MouseUp, 8) X(MouseMove, 9) X(MouseWheel, 10) X(TouchDown, 11) X(TouchUp, 12)      \
    X(TouchMove, 13)

namespace engine {

enum class Key : int32_t { ENGINE_KEYS(DOWNRUSH_ENUM_MEMBER) };
enum class PlatformEventType : int32_t { ENGINE_PLATFORM_EVENT_TYPES(DOWNRUSH_ENUM_MEMBER) };

enum class MouseButton : int32_t { None = 0, Left = 1, Middle = 2, Right = 3 };

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    // KeyDown, KeyUp.
    Key key = Key::Unknown;
    bool repeat = false;  // a key held down long enough to repeat
    KeyModifiers modifiers;
    // Mouse and touch events; Resized: the new drawable size.
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // MouseMove, TouchMove: movement since the last one; MouseWheel: the wheel
    MouseButton button = MouseButton::None;
    int64_t touchId = 0;  // TouchDown/Up/Move
    // Mouse events the backend made up from a touch (the touch events came as well).
    bool fromTouch = false;
    // TextInput: UTF-8 text typed (while text input is on).
    std::string text;
};

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, Key, ENGINE_KEYS)
DOWNRUSH_ENUM_TRAITS(engine, PlatformEventType, ENGINE_PLATFORM_EVENT_TYPES)
