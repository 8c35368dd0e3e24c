/*
 * Works out where UI elements lie, each node being derived from its parent's, starting at the
 * canvas. WalkCanvas goes down the whole tree and hands each node to a visitor, parents before
 * children. ResolveNode finds the node of one object by climbing to its root canvas and computing
 * back down. Both use ChildNode and InGrid, so they agree on the result, and neither keeps
 * anything between calls.
 */
#include "engine/ui/UILayout.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Takes a cell of its parent's grid: active, with a rectangle, not set aside.
bool InGrid(const SceneObject& child, const UIParts& parts) {
    return child.ActiveSelf() && !child.IsDestroying() && parts.rect && !parts.rect->ignoreLayout;
}

int GridCount(const SceneObject& parent) {
    int count = 0;
    for (const SceneObject* child : parent.Children()) count += InGrid(*child, UIParts(*child)) ? 1 : 0;
    return count;
}

void Walk(const SceneObject& object, const UIParts& parts, const UINode& node, UIVisitor& visitor) {
    // A visitor that returns false skips everything below this object; its siblings are still
    // walked.
    if (!visitor.Visit(object, parts, node)) return;
    const GridLayoutGroup* grid = parts.grid;
    const int count = grid ? GridCount(object) : 0;
    int index = 0;
    for (const SceneObject* child : object.Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroying()) continue;
        const UIParts childParts(*child);
        if (grid && InGrid(*child, childParts)) {
            // The index moves on only for children that take a cell, by the same test GridCount
            // uses, so it stays below count.
            const UIRect cell = grid->CellRect(index++, count, node.rect);
            Walk(*child, childParts, ChildNode(node, *child, childParts, &cell), visitor);
        } else {
            Walk(*child, childParts, ChildNode(node, *child, childParts, nullptr), visitor);
        }
    }
}

}  // namespace

UINode CanvasNode(const Canvas& canvas) {
    UINode node;
    const float scale = canvas.ScaleFactor();
    node.space = UISpace{glm::vec2(scale), glm::vec2(0.0f)};
    node.fullRect = UIRect{glm::vec2(0.0f), canvas.Size()};
    // The safe area's insets, in reference pixels; y runs up, so the top inset lowers max.y.
    const ScreenInsets& safe = Screen::SafeArea();
    node.rect.min = glm::vec2(safe.left, safe.bottom) / scale;
    // Insets are screen pixels: 40 at a scale of 0.5 take 80 reference pixels. The max keeps the
    // rectangle from turning inside out when the insets exceed the canvas.
    node.rect.max = glm::max(node.rect.min, node.fullRect.max - glm::vec2(safe.right, safe.top) / scale);
    node.pivotPoint = node.rect.Center();
    node.groups = GroupStateOf(canvas.Owner());
    return node;
}

UINode ChildNode(const UINode& parent, const SceneObject& child, const UIParts& parts, const UIRect* cell) {
    UINode node = parent;
    node.groups = parent.groups.Below(parts);
    const RectTransform* transform = parts.rect;
    if (!transform) return node;  // a plain object: its parent's rectangle, as it is

    const glm::vec2 pivot = transform->pivot;
    if (cell) {
        node.rect = *cell;
        node.pivotPoint = cell->min + pivot * cell->Size();
    } else {
        // A shade or a blocker covers the whole screen, notch and all; the rest keeps clear.
        const UIRect& area = transform->ignoreSafeArea ? parent.fullRect : parent.rect;
        const glm::vec2 low = area.min + transform->anchorMin * area.Size();
        const glm::vec2 high = area.min + transform->anchorMax * area.Size();
        // The size adds to the span between the anchors. In an area 0 to 1000 wide, anchors 0 and
        // 1, size -40, pivot 0.5 and position 0 give a width of 960, from 20 to 980.
        const glm::vec2 size = (high - low) + transform->size;
        node.pivotPoint = low + (high - low) * pivot + transform->Position();
        node.rect.min = node.pivotPoint - pivot * size;
        node.rect.max = node.rect.min + size;
    }
    // The object's scale, about its pivot.
    const glm::vec3 scale3 = child.GetTransform().LocalScale();
    const glm::vec2 scale{scale3.x, scale3.y};
    // The offset keeps the pivot still: with the pivot at 100 and a scale of 2 it is -100, so 100
    // stays at 100 and 150 goes to 200.
    node.space = parent.space.Then(UISpace{scale, node.pivotPoint * (glm::vec2(1.0f) - scale)});
    // From here down the full rectangle is this element's own, so ignoreSafeArea makes a
    // difference only where no ancestor below the canvas has a rectangle.
    node.fullRect = node.rect;
    return node;
}

// Returns false when no root canvas is found at or above the object, and then leaves both outputs
// untouched; `canvas` may be null.
bool ResolveNode(const SceneObject& object, UINode& node, const Canvas** canvas) {
    const UIParts parts(object);
    if (parts.canvas && parts.canvas->IsRoot()) {
        node = CanvasNode(*parts.canvas);
        if (canvas) *canvas = parts.canvas;
        return true;
    }
    const SceneObject* parent = object.Parent();
    UINode parentNode;
    if (!parent || !ResolveNode(*parent, parentNode, canvas)) return false;
    const GridLayoutGroup* grid = UIParts(*parent).grid;
    if (!grid || !InGrid(object, parts)) {
        node = ChildNode(parentNode, object, parts, nullptr);
        return true;
    }
    int index = 0;
    for (const SceneObject* sibling : parent->Children()) {
        if (sibling == &object) break;
        // Counts the earlier siblings that take a cell, which gives the same index as Walk: after
        // one sibling with ignoreLayout and one in the grid, the object gets cell 1.
        index += InGrid(*sibling, UIParts(*sibling)) ? 1 : 0;
    }
    const UIRect cell = grid->CellRect(index, GridCount(*parent), parentNode.rect);
    node = ChildNode(parentNode, object, parts, &cell);
    return true;
}

void WalkCanvas(const Canvas& canvas, UIVisitor& visitor) {
    Walk(canvas.Owner(), UIParts(canvas.Owner()), CanvasNode(canvas), visitor);
}

}  // namespace engine
