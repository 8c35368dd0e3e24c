/*
 * Folds platform events into a per-frame picture of touches, mouse, keys and text. BeginFrame must
 * come before a frame's Apply calls: it drops what lasted one frame and keeps what is still held.
 * Each touch or left-button change is recorded three ways, in its own state, in the ordered action
 * list and in the single primary pointer, which belongs to whichever pointer went down first.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

InputState::InputState() {
    // Room for the usual load, not a limit; clearing the lists later keeps this storage.
    touches.reserve(10);
    actions.reserve(32);
}

bool InputState::Flag(const std::array<bool, KeySlots>& flags, Key key) {
    const auto slot = static_cast<size_t>(key);
    return slot < KeySlots && flags[slot];
}

bool InputState::MouseHeld(MouseButton button) const {
    const auto slot = static_cast<size_t>(button);
    return slot < mouseHeld.size() && mouseHeld[slot];
}

// May return a touch that ended this frame. The pointer holds only until the touch list next
// changes, in TouchDown or BeginFrame.
const Touch* InputState::FindTouch(int id) const {
    for (const Touch& touch : touches)
        if (touch.id == id) return &touch;
    return nullptr;
}

bool InputState::PointerPosition(int id, glm::vec2& position) const {
    if (id == MousePointerId) {
        // The mouse counts as a pointer only while its left button is down; on a false return the
        // position is left as it was.
        if (!MouseHeld(MouseButton::Left)) return false;
        position = mousePosition;
        return true;
    }
    const Touch* touch = FindTouch(id);
    if (!touch || touch->ended) return false;
    position = touch->position;
    return true;
}

void InputState::BeginFrame(glm::vec2 screenSize) {
    screen = screenSize;
    // Ended touches stay listed until here, so a whole frame can see the release, and a quick tap
    // can show began and ended together.
    std::erase_if(touches, [](const Touch& touch) { return touch.ended; });
    for (Touch& touch : touches) {
        touch.began = false;
        touch.delta = glm::vec2(0.0f);
    }
    primary.pressedThisFrame = false;
    primary.releasedThisFrame = false;
    keysPressed.fill(false);
    keysReleased.fill(false);
    keyboard.clear();
    typed.clear();
    actions.clear();
}

void InputState::Apply(const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEventType::TouchDown: TouchDown(event.touchId, FromPlatform(event.position)); break;
        case PlatformEventType::TouchMove: TouchMove(event.touchId, FromPlatform(event.position)); break;
        case PlatformEventType::TouchUp: TouchUp(event.touchId, FromPlatform(event.position), false); break;
        case PlatformEventType::MouseDown:
            // A mouse event made from a touch is skipped, since counting it as well would turn one
            // finger into two pointers.
            if (!event.fromTouch) MouseDown(event.button, FromPlatform(event.position));
            break;
        case PlatformEventType::MouseMove:
            if (!event.fromTouch) MouseMove(FromPlatform(event.position));
            break;
        case PlatformEventType::MouseUp:
            if (!event.fromTouch) MouseUp(event.button, FromPlatform(event.position), false);
            break;
        case PlatformEventType::KeyDown: KeyDown(event); break;
        case PlatformEventType::KeyUp: KeyUp(event.key); break;
        case PlatformEventType::TextInput:
            typed += event.text;
            // Text joins the key-down events in one list, which keeps their order relative to each
            // other.
            keyboard.push_back(event);
            break;
        case PlatformEventType::FocusLost: LoseFocus(); break;
        default: break;
    }
}

// An ended touch can share its platform id with a new one in the same frame, so ended ones are
// passed over.
Touch* InputState::Live(int64_t platformId) {
    for (Touch& touch : touches)
        if (touch.platformId == platformId && !touch.ended) return &touch;
    return nullptr;
}

// Picks the lowest id not in the list: with 0 and 2 present it gives 1. Touches that ended this
// frame still hold theirs, so no id stands for two fingers within a frame.
int InputState::FreeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Touch& touch : touches) used = used || touch.id == id;
        if (!used) return id;
    }
}

void InputState::TouchDown(int64_t platformId, glm::vec2 position) {
    // A finger the platform reports down twice (a lost up) starts again as a new touch.
    if (Live(platformId)) TouchUp(platformId, position, true);
    Touch touch;
    touch.id = FreeTouchId();
    touch.platformId = platformId;
    touch.position = touch.startPosition = position;
    touch.began = true;
    touches.push_back(touch);
    actions.push_back({PointerActionType::Down, touch.id, position});
    PrimaryDown(touch.id, position);
}

void InputState::TouchMove(int64_t platformId, glm::vec2 position) {
    Touch* touch = Live(platformId);
    if (!touch) return;  // a finger that went down before the focus came back
    // Adds up across events: moves from 10 to 14 and then to 11 leave a delta of 1.
    touch->delta += position - touch->position;
    touch->position = position;
    actions.push_back({PointerActionType::Move, touch->id, position});
    if (primaryLive && primary.id == touch->id) primary.position = position;
}

void InputState::TouchUp(int64_t platformId, glm::vec2 position, bool cancelled) {
    Touch* touch = Live(platformId);
    if (!touch) return;
    touch->delta += position - touch->position;
    touch->position = position;
    touch->ended = true;
    actions.push_back({cancelled ? PointerActionType::Cancel : PointerActionType::Up, touch->id, position});
    PrimaryUp(touch->id, position);
}

void InputState::MouseDown(MouseButton button, glm::vec2 position) {
    mousePosition = position;
    const auto slot = static_cast<size_t>(button);
    // A repeated press is ignored, though the position above is still taken. Other buttons only
    // set their held flag; the left one alone acts as a pointer.
    if (slot >= mouseHeld.size() || mouseHeld[slot]) return;
    mouseHeld[slot] = true;
    if (button != MouseButton::Left) return;
    actions.push_back({PointerActionType::Down, MousePointerId, position});
    PrimaryDown(MousePointerId, position);
}

void InputState::MouseMove(glm::vec2 position) {
    mousePosition = position;
    if (mouseHeld[static_cast<size_t>(MouseButton::Left)])
        actions.push_back({PointerActionType::Move, MousePointerId, position});
    // The mouse shows where it hovers while no finger is primary.
    if (!primaryLive || primary.id == MousePointerId) primary.position = position;
}

void InputState::MouseUp(MouseButton button, glm::vec2 position, bool cancelled) {
    mousePosition = position;
    const auto slot = static_cast<size_t>(button);
    if (slot >= mouseHeld.size() || !mouseHeld[slot]) return;
    mouseHeld[slot] = false;
    if (button != MouseButton::Left) return;
    actions.push_back({cancelled ? PointerActionType::Cancel : PointerActionType::Up, MousePointerId, position});
    PrimaryUp(MousePointerId, position);
}

void InputState::PrimaryDown(int id, glm::vec2 position) {
    // A second pointer does not take over, not even when the first lifts; it has to go down again
    // while none is primary.
    if (primaryLive) return;
    primaryLive = true;
    primary.id = id;
    primary.position = position;
    primary.pressedThisFrame = true;
    primary.held = true;
}

void InputState::PrimaryUp(int id, glm::vec2 position) {
    if (!primaryLive || primary.id != id) return;
    // The id stays as it was after release, so primaryLive is what tells whether it still applies.
    primaryLive = false;
    primary.position = position;
    primary.held = false;
    primary.releasedThisFrame = true;
}

void InputState::KeyDown(const PlatformEvent& event) {
    // Recorded before the filter, so auto-repeats reach the keyboard list while the pressed flag
    // is set only on the first press.
    keyboard.push_back(event);
    const auto slot = static_cast<size_t>(event.key);
    if (slot >= KeySlots || event.repeat || keysHeld[slot]) return;
    keysHeld[slot] = true;
    keysPressed[slot] = true;
}

void InputState::KeyUp(Key key) {
    const auto slot = static_cast<size_t>(key);
    if (slot >= KeySlots || !keysHeld[slot]) return;
    // The pressed flag is left alone, so a key tapped within one frame reads as both pressed and
    // released.
    keysHeld[slot] = false;
    keysReleased[slot] = true;
}

void InputState::LoseFocus() {
    // The ups would go to another window: lift everything here, so nothing stays stuck down.
    for (size_t slot = 0; slot < KeySlots; ++slot)
        if (keysHeld[slot]) KeyUp(static_cast<Key>(slot));
    // TouchUp marks touches as ended without removing them, so the indices stay valid. Passing
    // each touch's own position adds no movement, and cancelling sends Cancel instead of Up.
    for (size_t i = 0; i < touches.size(); ++i)
        if (!touches[i].ended) TouchUp(touches[i].platformId, touches[i].position, true);
    for (size_t slot = 0; slot < mouseHeld.size(); ++slot)
        if (mouseHeld[slot]) MouseUp(static_cast<MouseButton>(slot), mousePosition, true);
}

}  // namespace engine
