/*
 * Remembers the one pointer that pressed the widget and turns that, with the interactable
 * switches, into a tint. The pointer id is set on a press, cleared by the matching release or by
 * disabling, and compared with the pointer's current position whenever the pressed state is asked
 * for.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressPointer = NoPointer; }

void Selectable::OnPointerDown(const PointerEvent& event) {
    // A second pointer going down takes over the press, and the first one's release is then
    // ignored.
    if (IsInteractable()) pressPointer = event.pointerId;
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    // Not tied to IsInteractable, so a press still ends if the widget was switched off meanwhile.
    if (event.pointerId == pressPointer) pressPointer = NoPointer;
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(Owner()).interactable; }

bool Selectable::PressedOver(const UIRect& screenRect) const {
    if (pressPointer == NoPointer) return false;
    const InputSystem* input = InputSystem::Find(GetScene());
    glm::vec2 position;
    return input && input->State().PointerPosition(pressPointer, position) && screenRect.Contains(position);
}

bool Selectable::IsPressed() const {
    const auto* rect = Owner().GetComponent<RectTransform>();
    return rect && PressedOver(rect->ScreenRect());
}

void Selectable::UpdateLook(const UINode& node) {
    Graphic* target = targetGraphic.Get();
    if (!target) return;
    // Tested first, so a widget switched off while held shows the disabled colour. The group state
    // comes from the node, already resolved for this layout.
    if (!interactable || !node.groups.interactable)
        target->tint = disabledColor;
    else if (PressedOver(node.ScreenRect()))
        target->tint = pressedColor;
    else
        target->tint = normalColor;
}

}  // namespace engine
