// Pointer events: what the UI tells the elements a finger or the mouse acts on. A component
// receives a kind of event by deriving from its handler interface, beside Component:
//
//   class UIHoldButton : public engine::Component, public engine::PointerDownHandler,
//                        public engine::PointerUpHandler { ... };
//
// At the frame's input moment (before Start and Update), for each pointer action in order:
//   down   the elements under the point are ray-tested (RaycastUI); from the topmost one up
//          through its parents, the first active, enabled component of each kind becomes
//          the pointer's press, click and drag target; the press target hears OnPointerDown.
//   move   a drag target begins its drag once the pointer has moved the drag threshold from
//          where it went down (at once when it UsesDragThreshold() is false), then hears
//          OnDrag for every move. A drag taken by another element than the pressed one
//          cancels the press: the pressed element hears OnPointerUp and no click follows.
//   up     the press target hears OnPointerUp; the click target hears OnPointerClick when
//          the pointer comes up over it (that is, the click target found from the topmost
//          element under the point is the same); a drag ends with OnEndDrag.
// A cancelled pointer (the window lost focus) comes up without a click.
//
// Pointer ids: touches are 0, 1, … in order of arrival; the left mouse button is -1.
// Positions are screen pixels, x to the right and y upwards from the bottom left.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // now
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // since the pointer's last event
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    // False: the drag begins with the first move (a slider follows the finger at once).
    virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace engine
