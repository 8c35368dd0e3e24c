/*
 * Draws a string as camera-facing or object-aligned quads. The glyph layout is cached in font
 * pixels and made on first need by Layout, which both the bounds and the geometry go through;
 * SetText and Reflect only mark it stale. Size, scale and colour are applied when the quads are
 * built, so they need no new layout.
 */
#include "engine/render/WorldLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinMaterials.h"
#include "engine/render/Font.h"
#include "engine/render/ColorBytes.h"

namespace engine {

void WorldLabel::Reflect(Reflector& r) {
    r.Field("text", text);
    r.Field("size", size, {.tooltip = "metres a line"});
    r.Field("color", color);
    r.Field("alignment", alignment);
    r.Field("faceCamera", faceCamera);
    r.Field("material", material);
    // The reflector may have written the text or the alignment, so the cached layout can no longer
    // be relied on.
    laidOut = false;
}

void WorldLabel::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    laidOut = false;
}

const TextLayout& WorldLabel::Layout() const {
    if (!laidOut) {
        LayoutText(Font::Default(), text, alignment, 0.0f, layout);
        laidOut = true;
    }
    return layout;
}

bool WorldLabel::DrawBounds(Bounds& out) const {
    const TextLayout& laid = Layout();
    if (laid.glyphs.empty()) return false;
    const float scale = size / Font::Default().LineHeight();
    const glm::vec3 centre = GetTransform().Position();
    // Facing any way: a box round the widest reach.
    const float reach = 0.5f * std::max(laid.size.x, laid.size.y) * scale * std::max(GetTransform().LossyScale().x, 1e-3f);
    out = Bounds{centre - glm::vec3(reach), centre + glm::vec3(reach)};
    return true;
}

const Material& WorldLabel::DrawMaterial() const { return material ? *material : BuiltinMaterials::LabelText(); }
const Texture* WorldLabel::DrawTexture() const { return &Font::Default().Atlas(); }
// Bit 32 keeps the key from being zero whatever the material's id; labels with the same material
// get the same key.
uint64_t WorldLabel::MergeKey() const { return (uint64_t{1} << 32) | DrawMaterial().RenderId(); }

void WorldLabel::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    const TextLayout& laid = Layout();
    const Transform& transform = GetTransform();
    // Metres per font pixel. With size 0.5, a line height of 50 and an object scale of 1 this is
    // 0.01, so a block 200 by 50 pixels covers 2 by 0.5 metres and its origin lies 1 metre left of
    // the object and 0.25 above it.
    const float scale = size / Font::Default().LineHeight() * transform.LossyScale().x;
    const glm::vec3 right = (faceCamera ? view.right : transform.Right()) * scale;
    const glm::vec3 up = (faceCamera ? view.up : transform.Up()) * scale;
    // The block's top left, so that its middle sits on the object.
    const glm::vec3 origin = transform.Position() - right * (laid.size.x * 0.5f) + up * (laid.size.y * 0.5f);
    const Color32 tint = ToColor32(color);
    for (const LaidGlyph& glyph : laid.glyphs) {
        // Layout y runs down while the up vector points up, hence the subtraction. The corners go
        // round the quad from a at the top left through b, c and d.
        const glm::vec3 a = origin + right * glyph.min.x - up * glyph.min.y;
        const glm::vec3 c = origin + right * glyph.max.x - up * glyph.max.y;
        const glm::vec3 b = origin + right * glyph.max.x - up * glyph.min.y;
        const glm::vec3 d = origin + right * glyph.min.x - up * glyph.max.y;
        out.Quad(a, b, c, d, tint, {glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.w});
    }
}

}  // namespace engine
