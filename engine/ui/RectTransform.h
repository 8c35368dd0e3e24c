// RectTransform: the rectangle of a user-interface element inside its parent's rectangle —
// anchors, pivot and size — with its position taken from the scene object's transform.
//
// Like the scene graph's other positions, an element's position is its object's local
// position (x, y; z is ignored), in the canvas's reference pixels: the offset of its pivot
// from its anchor point. So anything that moves objects (tweens, a joystick's knob) moves UI
// too. The object's local scale (x, y) scales the element and its children about its pivot;
// rotation is not drawn.
//
//   anchorMin, anchorMax  where the element hangs in the parent's rectangle, 0..1 each way
//                         ([0, 0] bottom left, [1, 1] top right); equal anchors pin a point,
//                         apart they stretch the element with the parent
//   size                  reference pixels added to the anchors' span: with anchors together
//                         it is the size; stretched, [0, 0] fills the span and [-40, -40]
//                         leaves 20 pixels all round
//   pivot                 the point of the element that sits on its position, 0..1 each way
//
// A canvas's rectangle is the screen's safe area (clear of notches and rounded corners), so
// what hangs from its edges stays visible; ignoreSafeArea lays a child of the canvas against
// the whole screen instead, for shades and blockers that must cover it all.
// An element inside a grid layout group takes its place and size from the group instead.
// Objects under a canvas without a RectTransform fill their parent's rectangle.
//
// When created, an object on the Default layer moves to the UI layer (5): touch input tells
// touches on the interface from steering by that layer. Acts at no other moment.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UIComponent.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;

class RectTransform final : public UIComponent {
public:
    DOWNRUSH_TYPE(RectTransform)
    static constexpr int UILayer = 5;
    RectTransform() : UIComponent(UIPart::Rect) {}

    void Reflect(Reflector& r) override {
        r.Field("anchorMin", anchorMin);
        r.Field("anchorMax", anchorMax);
        r.Field("pivot", pivot);
        r.Field("size", size, {.tooltip = "reference pixels; added to the anchors' span"});
        r.Field("ignoreLayout", ignoreLayout, {.tooltip = "keeps its own place inside a layout group"});
        r.Field("ignoreSafeArea", ignoreSafeArea,
                {.tooltip = "on a canvas: laid out against the whole screen, notches and all (a shade)"});
    }
    void Awake() override;

    // The object's local position (x, y): its pivot's offset from its anchor point.
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);
    // Covers `min`..`max` of its parent, in reference pixels from the parent's bottom left
    // corner, where its anchors and pivot go (for screens built in code).
    void SetRect(glm::vec2 min, glm::vec2 max);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Where it is drawn now, in screen pixels (y up); empty when it is not under a canvas.
    UIRect ScreenRect() const;
    // A screen point in the element's own units, from its pivot (the units its children's
    // positions are in when they are anchored on its pivot). False when it is not under a
    // canvas or is scaled flat.
    bool ScreenToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // The nearest enabled canvas above (or on) its object.
    Canvas* GetCanvas() const;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100.0f, 100.0f};
    bool ignoreLayout = false;
    bool ignoreSafeArea = false;
};

}  // namespace engine
