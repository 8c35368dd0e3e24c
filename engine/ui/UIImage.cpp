/*
 * Draws a sprite, or else a rounded rectangle, into the context's batch, cut short on the right by
 * the fill. The node supplies the rectangle in screen pixels, while the corner radius and outline
 * are scaled here. A sprite that counts as drawn but gives no texture falls through to the plain
 * shape.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenBatch.h"

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void UIImage::Draw(const UIDrawContext& context, const UINode& node) {
    UIRect rect = node.ScreenRect();
    // Clamped again because fillAmount is a public, reflected field that can be written without
    // SetFillAmount.
    const float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (fill <= 0.0f || rect.Size().x <= 0.0f || rect.Size().y <= 0.0f) return;
    const float scale = std::abs(node.space.scale.x);

    const Texture* texture = sprite ? sprite->GetTextureInTurn() : nullptr;
    if (sprite && !sprite->Drawn()) return;  // a portrait waiting its turn: the button shows bare
    if (texture) {
        if (preserveAspect) {
            // The largest rectangle of the sprite's proportions inside, centred.
            const glm::vec2 size = sprite->Size();
            const glm::vec2 room = rect.Size();
            const float fit = std::min(room.x / size.x, room.y / size.y);
            const glm::vec2 shown = size * fit;
            rect.min = rect.Center() - shown * 0.5f;
            rect.max = rect.min + shown;
        }
        glm::vec4 uv = sprite->UV();
        rect.max.x = rect.min.x + rect.Size().x * fill;
        // Cut by the same fraction as the rectangle, so the picture is cropped, not squeezed: u
        // from 0.2 to 0.6 at fill 0.5 ends at 0.4.
        uv.z = uv.x + (uv.z - uv.x) * fill;
        context.batch.Picture(context.BatchRect(rect), *texture, uv, DrawColor(node));
        return;
    }

    rect.max.x = rect.min.x + rect.Size().x * fill;
    const float radius = cornerRadius * scale;
    // Measured after the fill has cut the width: a 100 by 20 bar at fill 0.1 is 10 wide, so its
    // outline is at most 5.
    const float outline = std::min(outlineWidth * scale, std::min(rect.Size().x, rect.Size().y) * 0.5f);
    if (outline > 0.0f) {
        context.batch.RoundedRect(context.BatchRect(rect), radius, DrawColor(node, outlineColor));
        rect.min += glm::vec2(outline);
        rect.max -= glm::vec2(outline);
        if (rect.Size().x <= 0.0f || rect.Size().y <= 0.0f) return;
        context.batch.RoundedRect(context.BatchRect(rect), std::max(0.0f, radius - outline), DrawColor(node));
        return;
    }
    context.batch.RoundedRect(context.BatchRect(rect), radius, DrawColor(node));
}

}  // namespace engine
