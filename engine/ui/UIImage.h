// UIImage: a coloured shape or a picture on a canvas — a rectangle, a rectangle with round
// corners (cornerRadius, in reference pixels; half the shorter side makes a pill or a
// circle), with an optional outline (drawn beneath the fill, so keep the fill opaque), or a
// sprite tinted by the colour. fillAmount (0..1)
// shows only the left part of it, as a bar does. preserveAspect fits a sprite inside the
// rectangle without stretching it. Drawn by its canvas at the render moment.
#pragma once

#include "engine/core/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UIImage final : public Graphic {
public:
    DOWNRUSH_TYPE(UIImage)

    void Reflect(Reflector& r) override {
        Graphic::Reflect(r);
        r.Field("sprite", sprite);
        r.Field("cornerRadius", cornerRadius, {.tooltip = "reference pixels"});
        r.Field("outlineWidth", outlineWidth, {.tooltip = "reference pixels, drawn inside the edge"});
        r.Field("outlineColor", outlineColor);
        r.Field("fillAmount", fillAmount, {.tooltip = "0..1, shown from the left"});
        r.Field("preserveAspect", preserveAspect);
        r.Method<&UIImage::SetFillAmount>("SetFillAmount", this);
    }

    void Draw(const UIDrawContext& context, const UINode& node) override;
    const Texture* DrawTexture() const override { return sprite ? sprite->GetTexture() : nullptr; }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    const Sprite* sprite = nullptr;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace engine
