// UI layout: where each element of a canvas is, worked out afresh whenever it is asked —
// while a canvas draws and ray-tests (a walk down its tree, each element from its parent's
// result), or for one element (a walk up to its canvas). Nothing is cached, so a moved,
// resized or re-anchored element is right in the same frame.
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class SceneObject;

// One element as laid out now.
struct UINode {
    UISpace space;              // the element's own units → screen pixels (y up)
    UIRect rect;                // its rectangle, in its own units
    UIRect fullRect;            // the same before the screen's safe area came off (a canvas's own node differs)
    glm::vec2 pivotPoint{0.0f}; // where its pivot is, in its own units
    GroupState groups;          // what the canvas groups on and above it allow

    UIRect ScreenRect() const { return space.Apply(rect); }
};

// The canvas's own node: the screen's safe area, in reference pixels (fullRect: all of it).
UINode CanvasNode(const Canvas& canvas);
// The node of `child` (its UI parts `parts`), one of the children of the element laid out as
// `parent`; `cell` is the child's cell when its parent's grid places it.
UINode ChildNode(const UINode& parent, const SceneObject& child, const UIParts& parts, const UIRect* cell);
// Any element under a root canvas; false when there is none above it. `canvas` (optional)
// receives the canvas.
bool ResolveNode(const SceneObject& object, UINode& node, const Canvas** canvas = nullptr);

class UIVisitor {
public:
    virtual ~UIVisitor() = default;
    // False skips the object's children.
    virtual bool Visit(const SceneObject& object, const UIParts& parts, const UINode& node) = 0;
};

// The canvas's object, then every active object below it in drawing order (a parent before
// its children, children in order; later ones are drawn on top).
void WalkCanvas(const Canvas& canvas, UIVisitor& visitor);

}  // namespace engine
