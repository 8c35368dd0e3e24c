/*
 * Converts between an element's own units and screen pixels, and reads and writes its position
 * through the object's transform. The screen queries resolve the node anew on each call, so they
 * follow changes to anchors, size or parents without any notification.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

void RectTransform::Awake() {
    // A layer other than 0 chosen beforehand is kept.
    if (Owner().Layer() == 0) Owner().SetLayer(UILayer);
}

glm::vec2 RectTransform::Position() const {
    const glm::vec3 position = GetTransform().LocalPosition();
    return {position.x, position.y};
}

void RectTransform::SetPosition(glm::vec2 position) {
    GetTransform().SetLocalPosition({position.x, position.y, GetTransform().LocalPosition().z});
}

void RectTransform::SetRect(glm::vec2 min, glm::vec2 max) {
    // With all three at zero, position is the bottom left corner and size the plain extent: (10,
    // 20) to (110, 60) gives position (10, 20) and size (100, 40).
    anchorMin = anchorMax = pivot = glm::vec2(0.0f);
    size = max - min;
    SetPosition(min);
}

UIRect RectTransform::ScreenRect() const {
    UINode node;
    return ResolveNode(Owner(), node) ? node.ScreenRect() : UIRect{};
}

bool RectTransform::ScreenToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    UINode node;
    if (!ResolveNode(Owner(), node) || !node.space.Unapply(screenPoint, local)) return false;
    // Unapply gives a point in the node's space; LocalToScreen adds the pivot back before applying
    // it.
    local -= node.pivotPoint;
    return true;
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    UINode node;
    return ResolveNode(Owner(), node) ? node.space.Apply(local + node.pivotPoint) : glm::vec2(0.0f);
}

Canvas* RectTransform::GetCanvas() const {
    for (SceneObject* object = &Owner(); object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

}  // namespace engine
