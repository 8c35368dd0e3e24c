// Graphic: the base of everything a canvas draws (images, labels). A graphic has a colour,
// and catches pointers in its rectangle unless it is no raycast target. Its canvas draws it
// at the render moment, in hierarchy order; a widget showing its state through it (a
// button's pressed look) sets its tint, which multiplies the colour. To batch, the canvas
// asks each graphic which texture it draws from and what it covers (Canvas.h).
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/ui/UIComponent.h"
#include "engine/core/Reflector.h"
#include "engine/ui/UILayout.h"

namespace engine {

class ScreenBatch;
class RectTransform;
class Texture;

// What a graphic draws into: the screen layer, in pixels from the top left, y down.
struct UIDrawContext {
    ScreenBatch& batch;
    float screenHeight = 0.0f;

    // A screen rectangle (y up) as the batch's x, top, width, height.
    glm::vec4 BatchRect(const UIRect& r) const {
        return {r.min.x, screenHeight - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y};
    }
    float BatchY(float y) const { return screenHeight - y; }
};

class Graphic : public UIComponent {
public:
    Graphic() : UIComponent(UIPart::Graphic) {}

    void Reflect(Reflector& r) override {
        r.Field("color", color);
        r.Field("raycastTarget", raycastTarget, {.tooltip = "catches pointers in its rectangle"});
        r.Method<&Graphic::SetAlpha>("SetAlpha", this);
    }

    virtual void Draw(const UIDrawContext& context, const UINode& node) = 0;
    // The picture it draws from; null for shapes and text (the glyph atlas).
    virtual const Texture* DrawTexture() const { return nullptr; }
    // Screen pixels (y up) it may draw into: its rectangle unless it reaches past it.
    virtual UIRect DrawBounds(const UIDrawContext&, const UINode& node) { return node.ScreenRect(); }

    void SetAlpha(float alpha) { color.a = alpha; }
    // `base` × tint, its opacity × what the groups above allow.
    Color32 DrawColor(const UINode& node, Color base) const;
    Color32 DrawColor(const UINode& node) const { return DrawColor(node, color); }

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // set by a widget that shows its state through this
};

}  // namespace engine
