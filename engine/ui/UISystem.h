// UISystem: the scene's user interface as a whole — its canvases, the ray test that lists
// the elements under a screen point, and the pointer events (PointerEvents.h) it hands the
// elements at the frame's input moment, right after the input is sampled and before Start
// and Update. It keeps which text input has the keyboard and passes it the frame's typing.
//
// The ray test reports every element under the point that catches pointers — a graphic
// that is a raycast target, active and enabled, under no canvas group that lets pointers
// through — topmost first: canvases by sorting order, then later-drawn elements first.
// UI elements live on the UI layer (5; RectTransform.h).
//
// The drag threshold (how far a pointer moves before a drag begins) is 10 pixels at 160
// dots per inch and grows with the screen's density, so it is the same length on any
// screen, unless set.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Scene;
class SceneObject;
class Canvas;
class Component;
class Graphic;
class TextInput;
class InputState;
struct PointerAction;

// One element under the point. Transient: use it within the call that got it.
struct UIRaycastHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UISystem final : public SceneSystem {
public:
    static constexpr int BaseDragThreshold = 10;  // pixels at 160 dots per inch

    explicit UISystem(Scene& scene) : scene(scene) {}
    static UISystem& Of(Scene& scene);
    static UISystem* Find(const Scene& scene);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Everything under `screenPoint` (pixels, y up), topmost first, into `hits` (cleared).
    void Raycast(glm::vec2 screenPoint, std::vector<UIRaycastHit>& hits) const;

    int DragThreshold() const;
    // Pixels; 0 or less goes back to the one that follows the screen's density.
    void SetDragThreshold(int pixels) { dragThreshold = pixels; }

    TextInput* Focus() const;
    // Hands the keyboard to `input` (null: to nobody); the one that had it ends its editing.
    void SetFocus(TextInput* input);

    void SampleInput() override;
    // The element pointer `id` went down on this frame (null: none, no press, or one not yet
    // through its first frame), judged at the moment it went down: a tap that closed a screen in the same frame still names what it
    // hit, though nothing is under it any more.
    SceneObject* PressedThisFrame(int pointerId) const;

private:
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<Component> press;
        Ref<Component> click;
        Ref<Component> drag;
        bool dragging = false;
    };

    Pointer* Track(int id);
    void Down(const PointerAction& action);
    void Move(const PointerAction& action);
    void Up(const PointerAction& action, bool cancelled);
    SceneObject* TopmostAt(glm::vec2 screenPoint) const;
    PointerEvent EventOf(const Pointer& pointer, glm::vec2 delta) const;

    Scene& scene;
    std::vector<Canvas*> canvases;  // in the order they were enabled
    std::vector<Pointer> pointers;  // the pointers down
    std::vector<std::pair<int, Ref<SceneObject>>> pressedOnUI;  // this frame's presses that hit an element
    Ref<TextInput> focused;
    int dragThreshold = 0;

    mutable std::vector<Canvas*> order;  // scratch of Raycast
    mutable std::vector<UIRaycastHit> scratch;
};

// The elements under `screenPoint` in the current scene, topmost first (empty without one).
std::vector<UIRaycastHit> RaycastUI(glm::vec2 screenPoint);

}  // namespace engine
