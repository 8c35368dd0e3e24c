/*
 * Maps one SDL event to at most one PlatformEvent, keeping no state between calls.
 * TranslateSdlEvent switches on the event type, starts from Make and fills in what that kind of
 * event carries, with small helpers turning SDL's key, button and modifier codes into the
 * engine's. Mouse coordinates arrive in window points and touch ones as fractions, so the two are
 * scaled differently. Event kinds with no case come out as nullopt, which the caller has to skip.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

namespace engine {
namespace {

// Letters, digits 1 to 9 and F1 to F12 map by offset: SDL_SCANCODE_D is 3 past A, so it gives
// Key::A + 3. This relies on Key keeping each of those runs unbroken and in SDL's order; a key
// inserted inside one would shift the rest.
Key KeyOf(SDL_Scancode code) {
    // Scancodes name places on the keyboard, so WASD stays WASD on any layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL places 0 after 9, not before 1, so it falls outside the digit run above.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        // Other keys still produce an event, with Key::Unknown, rather than being dropped.
        default: return Key::Unknown;
    }
}

MouseButton ButtonOf(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        default: return MouseButton::None;
    }
}

KeyModifiers ModifiersOf(uint16_t mod) {
    // Each KMOD mask covers the left and the right key, so either one sets the flag.
    return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

PlatformEvent Make(PlatformEventType type) {
    PlatformEvent event;
    event.type = type;
    return event;
}

}  // namespace

std::optional<PlatformEvent> TranslateSdlEvent(const SDL_Event& event, float pixelScale, glm::vec2 drawable) {
    switch (event.type) {
        case SDL_QUIT: return Make(PlatformEventType::Quit);
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    PlatformEvent out = Make(PlatformEventType::Resized);
                    // Here position carries a size. It comes from the caller because the window
                    // event's own numbers are in points, not drawable pixels.
                    out.position = drawable;
                    return out;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST: return Make(PlatformEventType::FocusLost);
                case SDL_WINDOWEVENT_FOCUS_GAINED: return Make(PlatformEventType::FocusGained);
                default: return std::nullopt;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            PlatformEvent out = Make(event.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp);
            out.key = KeyOf(event.key.keysym.scancode);
            // SDL sends further key-down events while a key is held; repeat lets the receiver tell
            // those from the first press.
            out.repeat = event.key.repeat != 0;
            out.modifiers = ModifiersOf(event.key.keysym.mod);
            return out;
        }
        case SDL_TEXTINPUT: {
            PlatformEvent out = Make(PlatformEventType::TextInput);
            out.text = event.text.text;
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            PlatformEvent out =
                Make(event.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseDown : PlatformEventType::MouseUp);
            out.position = glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) * pixelScale;
            out.button = ButtonOf(event.button.button);
            // SDL can also report a finger as a mouse, under this special id. The flag lets a
            // receiver that handles touch events avoid counting the same tap twice.
            out.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            return out;
        }
        case SDL_MOUSEMOTION: {
            PlatformEvent out = Make(PlatformEventType::MouseMove);
            out.position = glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) * pixelScale;
            out.delta = glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)) * pixelScale;
            out.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            return out;
        }
        case SDL_MOUSEWHEEL: {
            PlatformEvent out = Make(PlatformEventType::MouseWheel);
            // Wheel steps, not pixels, so pixelScale is left out; the precise fields keep the
            // fractions a trackpad sends.
            out.delta = glm::vec2(event.wheel.preciseX, event.wheel.preciseY);
            out.fromTouch = event.wheel.which == SDL_TOUCH_MOUSEID;
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const PlatformEventType type = event.type == SDL_FINGERDOWN ? PlatformEventType::TouchDown
                                           : event.type == SDL_FINGERUP ? PlatformEventType::TouchUp
                                                                        : PlatformEventType::TouchMove;
            PlatformEvent out = Make(type);
            out.touchId = static_cast<int64_t>(event.tfinger.fingerId);
            // On a 1080 × 1920 drawable a touch at (0.5, 0.25) lands at (540, 480).
            out.position = glm::vec2(event.tfinger.x, event.tfinger.y) * drawable;
            out.delta = glm::vec2(event.tfinger.dx, event.tfinger.dy) * drawable;
            return out;
        }
        default: return std::nullopt;
    }
}

}  // namespace engine
