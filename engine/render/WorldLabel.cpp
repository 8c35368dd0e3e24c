/*
 * Lays a label's text out as glyph quads standing in the world, centred on its object. The layout
 * is made on first need in font pixels and cached; bounds and geometry both read it and scale it
 * to metres by line size over the font's line height. For a camera-facing label, the geometry step
 * first has the line size and centre fitted to the view, which may drop the label for that view.
 */
#include "engine/render/WorldLabel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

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
    r.Field("minScreenSize", minScreenSize, {.tooltip = "of the view's height a line takes at least (0: no bound)"});
    r.Field("maxScreenSize", maxScreenSize, {.tooltip = "of the view's height a line takes at most (0: no bound)"});
    r.Field("keepOnScreen", keepOnScreen, {.tooltip = "slides in to show whole at the view's edge"});
    // The fields may have been written here without SetText, so the cached layout can't be
    // trusted.
    laidOut = false;
}

void WorldLabel::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    laidOut = false;
}

const TextLayout& WorldLabel::Layout() const {
    if (!laidOut) {
        // Width 0 breaks lines only at "\n". The result doesn't depend on `size` or the transform,
        // so changing those needs no new layout.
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
    // Facing any way: a box round the widest reach; wider for a label that may grow on screen
    // or slide in from the edge, so it is not culled before it is placed.
    const bool placed = minScreenSize > 0.0f || keepOnScreen;
    // With a 200 by 50 layout, a line height of 50 and size 0.5, the reach is 1 m, or 4 m for a
    // placed label. The floor on the scale keeps the box from collapsing or turning inside out at
    // zero or negative scale.
    const float reach = 0.5f * std::max(laid.size.x, laid.size.y) * scale * std::max(GetTransform().LossyScale().x, 1e-3f) *
                        (placed ? 4.0f : 1.0f);
    out = Bounds{centre - glm::vec3(reach), centre + glm::vec3(reach)};
    return true;
}

const Material& WorldLabel::DrawMaterial() const { return material ? *material : BuiltinMaterials::LabelText(); }
const Texture* WorldLabel::DrawTexture() const { return &Font::Default().Atlas(); }
// Labels of one material get equal keys; bit 32 keeps the key nonzero whatever the id.
uint64_t WorldLabel::MergeKey() const { return (uint64_t{1} << 32) | DrawMaterial().RenderId(); }

bool WorldLabel::Place(const ViewInfo& view, glm::vec3 centre, float lineSize, glm::vec2 extent, Placement& out) const {
    // Set first, so the early return below leaves the authored placement. `centre` and `lineSize`
    // are copies, so `out` may be the struct they came from, as in BuildGeometry.
    out = {centre, lineSize};
    if (view.tanHalfFieldOfView <= 0.0f || (minScreenSize <= 0.0f && maxScreenSize <= 0.0f && !keepOnScreen)) return true;
    const glm::vec3 offset = centre - view.position;
    const float depth = glm::dot(offset, view.forward);
    if (depth <= 1e-3f) return false;  // at or behind the eye
    const float halfHeight = depth * view.tanHalfFieldOfView;  // metres, at the label's depth
    const float halfWidth = halfHeight * view.aspect;
    float line = lineSize;
    // At depth 10 with a tangent of 0.5 the view is 10 m tall, so a minimum of 0.05 raises a 0.2 m
    // line to 0.5 m. The maximum comes second and wins if the two conflict.
    if (minScreenSize > 0.0f) line = std::max(line, minScreenSize * 2.0f * halfHeight);
    if (maxScreenSize > 0.0f) line = std::min(line, maxScreenSize * 2.0f * halfHeight);
    out.lineSize = line;
    if (!keepOnScreen) return true;
    const glm::vec2 half = extent * line * 0.5f;
    const float x = glm::dot(offset, view.right), y = glm::dot(offset, view.up);
    // Off the view by more than its own size: what it labels is out of sight too.
    if (std::abs(x) >= halfWidth + 2.0f * half.x || std::abs(y) >= halfHeight + 2.0f * half.y) return false;
    // Slid in to show whole; a label wider than the view stays centred on it.
    const float roomX = std::max(halfWidth - half.x, 0.0f), roomY = std::max(halfHeight - half.y, 0.0f);
    // With halfWidth 8 and half.x 1, an x of 7.5 slides to 7, while 10 was already rejected. Depth
    // is kept, so the line size still fits.
    out.centre = view.position + view.forward * depth + view.right * std::clamp(x, -roomX, roomX) +
                 view.up * std::clamp(y, -roomY, roomY);
    return true;
}

void WorldLabel::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    const TextLayout& laid = Layout();
    const Transform& transform = GetTransform();
    const float lineHeight = Font::Default().LineHeight();
    Placement placement{transform.Position(), size * transform.LossyScale().x};
    // A label lying in its object's plane skips this and ignores the screen bounds.
    if (faceCamera && !Place(view, placement.centre, placement.lineSize, laid.size / lineHeight, placement)) return;
    const float scale = placement.lineSize / lineHeight;
    const glm::vec3 right = (faceCamera ? view.right : transform.Right()) * scale;
    const glm::vec3 up = (faceCamera ? view.up : transform.Up()) * scale;
    // The block's top left, so that its middle sits on the object.
    const glm::vec3 origin = placement.centre - right * (laid.size.x * 0.5f) + up * (laid.size.y * 0.5f);
    const Color32 tint = ToColor32(color);
    for (const LaidGlyph& glyph : laid.glyphs) {
        // Layout y runs down, hence the minus on `up`.
        const glm::vec3 a = origin + right * glyph.min.x - up * glyph.min.y;
        const glm::vec3 c = origin + right * glyph.max.x - up * glyph.max.y;
        const glm::vec3 b = origin + right * glyph.max.x - up * glyph.min.y;
        const glm::vec3 d = origin + right * glyph.min.x - up * glyph.max.y;
        out.Quad(a, b, c, d, tint, {glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.w});
    }
}

}  // namespace engine
