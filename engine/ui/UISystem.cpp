/*
 * Turns the frame's pointer actions into handler calls. SampleInput replays them in order: Down
 * ray-tests the canvases and fixes which components get the press, the click and the drag, Move
 * decides when a drag starts, and Up finishes what is still going. The state carried between them
 * is the Pointer record in `pointers`, kept from Down to Up. Handlers run in the middle of these
 * steps and may change that list, so records are copied or looked up again, and components are
 * rechecked through Live just before a call.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// Collects the graphics under a point in drawing order (bottom first).
class HitCollector final : public UIVisitor {
public:
    HitCollector(Canvas& canvas, glm::vec2 point, std::vector<UIRaycastHit>& hits)
        : canvas(canvas), point(point), hits(hits) {}

    bool Visit(const SceneObject& object, const UIParts& parts, const UINode& node) override {
        // A group letting pointers through hides only its own; a group below may catch them again.
        if (!parts.graphics || !node.groups.blocksRaycasts || !node.ScreenRect().Contains(point)) return true;
        // Only the first raycast target counts, so an object with several graphics gives at most
        // one hit.
        Graphic* target = nullptr;
        parts.ForEach<Graphic>(UIPart::Graphic, [&](Graphic& graphic) {
            if (!target && graphic.raycastTarget) target = &graphic;
        });
        if (target) hits.push_back(UIRaycastHit{const_cast<SceneObject*>(&object), target, &canvas});
        // Children are visited whatever happened here, since a child may reach outside its
        // parent's rectangle.
        return true;
    }

private:
    Canvas& canvas;
    glm::vec2 point;
    std::vector<UIRaycastHit>& hits;
};

// The first active, enabled component from `object` up through its parents that handles H.
template <class H>
Component* HandlerAbove(SceneObject* object) {
    // The nearest handler wins, the object itself before its parents. Down searches once per
    // handler type, so a press may go to a button while the drag goes to a list around it.
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->IsDestroying() || !component->IsActiveAndEnabled()) continue;
            if (dynamic_cast<H*>(component.get())) return component.get();
        }
    }
    return nullptr;
}

template <class H>
H* Live(const Ref<Component>& ref) {
    // A component found at the press may be disabled or on its way out by the time of a later
    // event; it then gets nothing.
    Component* component = ref.Get();
    if (!component || component->IsDestroying() || !component->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(component);
}

}  // namespace

UISystem& UISystem::Of(Scene& scene) {
    // Creates the system on first use, where Find gives null instead.
    if (UISystem* system = scene.GetSystem<UISystem>()) return *system;
    return scene.AddSystem<UISystem>(scene);
}

UISystem* UISystem::Find(const Scene& scene) { return scene.GetSystem<UISystem>(); }

void UISystem::Add(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which decides between equal sorting orders. The
    // list holds plain pointers, so a canvas has to be removed before it dies.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UISystem::Remove(Canvas& canvas) { std::erase(canvases, &canvas); }

int UISystem::DragThreshold() const {
    if (dragThreshold > 0) return dragThreshold;
    // Screens below 160 dots per inch count as 160. At 320 the density is 2 and the threshold 20
    // pixels; at 200 it is 1.25, and 12.5 is cut to 12.
    const float density = std::max(1.0f, Screen::DotsPerInch() / 160.0f);
    return static_cast<int>(static_cast<float>(BaseDragThreshold) * density);
}

void UISystem::Raycast(glm::vec2 screenPoint, std::vector<UIRaycastHit>& hits) const {
    hits.clear();
    // Drawn in sorting order, equal orders in the order they came; tested the other way round.
    // (An insertion sort: stable, and it allocates nothing.)
    order.assign(canvases.begin(), canvases.end());
    // Strictly greater, so equals never swap: orders 1, 0, 1 for A, B, C become B, A, C, and the
    // test runs C, A, B.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j - 1]->sortingOrder > order[j]->sortingOrder; --j)
            std::swap(order[j - 1], order[j]);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
        scratch.clear();
        HitCollector collector(*canvas, screenPoint, scratch);
        WalkCanvas(*canvas, collector);
        // The walk collects bottom first, so each canvas's hits are appended reversed, behind
        // those of the canvases above it.
        hits.insert(hits.end(), scratch.rbegin(), scratch.rend());
    }
}

SceneObject* UISystem::TopmostAt(glm::vec2 screenPoint) const {
    std::vector<UIRaycastHit> hits;
    Raycast(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().object;
}

SceneObject* UISystem::PressedThisFrame(int pointerId) const {
    // If a pointer went down more than once this frame, its earliest recorded press is the answer.
    for (const auto& [id, object] : pressedOnUI)
        if (id == pointerId) return object.Get();
    return nullptr;
}

TextInput* UISystem::Focus() const { return focused.Get(); }

void UISystem::SetFocus(TextInput* input) {
    TextInput* previous = focused.Get();
    if (previous == input) return;
    // Set before the callbacks, so Focus() already names the new input inside them and a repeated
    // SetFocus to it returns at once.
    focused = input;
    if (previous) previous->Unfocused();
    if (input) input->Focused();
    // Reads `focused` again rather than `input`, as a callback may have moved the focus on.
    if (InputSystem* system = InputSystem::Find(scene)) system->SetTextInputWanted(focused.Get() != nullptr);
}

UISystem::Pointer* UISystem::Track(int id) {
    for (Pointer& pointer : pointers)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

PointerEvent UISystem::EventOf(const Pointer& pointer, glm::vec2 delta) const {
    return PointerEvent{pointer.id, pointer.position, pointer.pressPosition, delta, pointer.dragging};
}

void UISystem::SampleInput() {
    InputSystem& input = InputSystem::Of(scene);
    input.Sample();
    pressedOnUI.clear();
    const InputState& state = input.State();
    for (const PointerAction& action : state.PointerActions()) {
        switch (action.type) {
            case PointerActionType::Down: Down(action); break;
            case PointerActionType::Move: Move(action); break;
            case PointerActionType::Up: Up(action, false); break;
            case PointerActionType::Cancel: Up(action, true); break;
        }
    }
    // Looked up after the pointer actions, so a press that moved the focus this frame also decides
    // who gets this frame's typing.
    TextInput* typing = focused.Get();
    if (typing && (!typing->IsActiveAndEnabled() || typing->IsDestroying())) {
        SetFocus(nullptr);
        typing = nullptr;
    }
    if (typing && !state.KeyboardEvents().empty()) typing->HandleKeyboard(state.KeyboardEvents());
}

void UISystem::Down(const PointerAction& action) {
    if (Track(action.pointerId)) Up(action, true);  // a pointer cannot go down twice
    std::vector<UIRaycastHit> hits;
    Raycast(action.position, hits);
    SceneObject* top = hits.empty() ? nullptr : hits.front().object;
    // Only what has been on screen counts (an element not yet through its first frame was never
    // drawn, and may put itself away before it is).
    if (top && hits.front().graphic && hits.front().graphic->HasStarted()) pressedOnUI.emplace_back(action.pointerId, top);

    // A press anywhere else ends the typing.
    if (TextInput* typing = focused.Get(); typing && (!top || !top->IsDescendantOf(typing->Owner())) &&
                                           top != &typing->Owner())
        SetFocus(nullptr);

    Pointer pointer;
    pointer.id = action.pointerId;
    pointer.position = pointer.pressPosition = action.position;
    pointer.press = HandlerAbove<PointerDownHandler>(top);
    pointer.click = HandlerAbove<PointerClickHandler>(top);
    pointer.drag = HandlerAbove<DragHandler>(top);
    // On the list before the handler runs, so a handler that causes a lift finds the pointer. The
    // event is built from the local copy, which changes to the list can't disturb.
    pointers.push_back(pointer);
    if (auto* handler = Live<PointerDownHandler>(pointer.press)) handler->OnPointerDown(EventOf(pointer, {}));
}

void UISystem::Move(const PointerAction& action) {
    Pointer* pointer = Track(action.pointerId);
    if (!pointer) return;
    // Measured from the last move, not from the press. With a threshold of 10, two moves of 6 in
    // one direction start the drag on the second, with a delta of 6; the press position in the
    // event gives the full 12.
    const glm::vec2 delta = action.position - pointer->position;
    pointer->position = action.position;
    DragHandler* drag = Live<DragHandler>(pointer->drag);
    if (!drag) return;
    if (!pointer->dragging) {
        const float moved = glm::length(pointer->position - pointer->pressPosition);
        if (drag->UsesDragThreshold() && moved < static_cast<float>(DragThreshold())) return;
        pointer->dragging = true;
        // The drag belongs to another element than the press: the press is let go, unclicked.
        if (pointer->press.Get() && pointer->press.Get() != pointer->drag.Get()) {
            // Press and click are cleared before the call, so a lift from inside the handler can't
            // send a second OnPointerUp or a click.
            const Ref<Component> press = pointer->press;
            pointer->press = nullptr;
            pointer->click = nullptr;
            if (auto* handler = Live<PointerUpHandler>(press)) handler->OnPointerUp(EventOf(*pointer, {}));
            // The handler may have lifted this pointer or made the list reallocate, so the old
            // address can't be used.
            pointer = Track(action.pointerId);
            if (!pointer) return;
        }
        if ((drag = Live<DragHandler>(pointer->drag))) drag->OnBeginDrag(EventOf(*pointer, delta));
        pointer = Track(action.pointerId);
        if (!pointer) return;
    }
    // The move that begins the drag also lands here, so OnBeginDrag is followed by an OnDrag with
    // the same delta.
    if ((drag = Live<DragHandler>(pointer->drag))) drag->OnDrag(EventOf(*pointer, delta));
}

void UISystem::Up(const PointerAction& action, bool cancelled) {
    Pointer* tracked = Track(action.pointerId);
    if (!tracked) return;
    // Handlers may press or lift other pointers: work on a copy, taken off the list first.
    Pointer pointer = *tracked;
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == action.pointerId; });
    const glm::vec2 delta = action.position - pointer.position;
    pointer.position = action.position;
    const PointerEvent event = EventOf(pointer, delta);

    // The order is up, click, end of drag. A cancelled pointer still gets the first and last, so
    // nothing stays pressed or dragged.
    if (auto* handler = Live<PointerUpHandler>(pointer.press)) handler->OnPointerUp(event);
    if (!cancelled && pointer.click.Get()) {
        // A click needs the pointer to come up over what it went down on.
        SceneObject* top = TopmostAt(action.position);
        // Compares handlers, not objects: going down on a button's label and up on its icon still
        // clicks the button.
        if (HandlerAbove<PointerClickHandler>(top) == pointer.click.Get())
            if (auto* handler = Live<PointerClickHandler>(pointer.click)) handler->OnPointerClick(event);
    }
    if (pointer.dragging)
        if (auto* handler = Live<DragHandler>(pointer.drag)) handler->OnEndDrag(event);
}

std::vector<UIRaycastHit> RaycastUI(glm::vec2 screenPoint) {
    std::vector<UIRaycastHit> hits;
    const Scene* scene = Scene::Current();
    // Find rather than Of, so asking never adds a system to the scene.
    if (const UISystem* system = scene ? UISystem::Find(*scene) : nullptr) system->Raycast(screenPoint, hits);
    return hits;
}

}  // namespace engine
