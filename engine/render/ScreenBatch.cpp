/*
 * Collects 2D shapes into one shared geometry and cuts its index list into segments, each a run
 * drawn with one texture and shader. Every shape calls Use before adding its indices and Close
 * after them, so the segment counts are right whenever a shape method returns. Text is laid out in
 * the font's units first, then scaled to pixels.
 */
#include "engine/render/ScreenBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Font.h"

namespace engine {
namespace {
constexpr int CornerSegments = 6;
}  // namespace

void ScreenBatch::Clear() {
    geometry.Clear();
    segments.clear();
}

// Only the last segment may be extended, because joining an earlier one would change what lies on
// top: atlas, picture, atlas makes three segments.
void ScreenBatch::Use(const Texture* texture, ShaderKind shader) {
    if (!segments.empty() && segments.back().texture == texture && segments.back().shader == shader) return;
    Close();
    segments.push_back(Segment{texture, shader, geometry.IndexCount(), 0});
}

// The count is measured from the segment's start, not added up, so closing twice changes nothing
// and a segment shared by several shapes covers them all.
void ScreenBatch::Close() {
    if (!segments.empty()) segments.back().indexCount = geometry.IndexCount() - segments.back().firstIndex;
}

void ScreenBatch::Rect(const glm::vec4& rect, Color32 color) {
    Use(&font->Atlas(), ShaderKind::Text);
    const glm::vec2 white = font->WhiteUv();
    geometry.Quad({rect.x, rect.y, 0}, {rect.x + rect.z, rect.y, 0}, {rect.x + rect.z, rect.y + rect.w, 0},
                  {rect.x, rect.y + rect.w, 0}, color, white, white);
    Close();
}

void ScreenBatch::RoundedRect(const glm::vec4& rect, float radius, Color32 color) {
    // Past half the shorter side the corners would overlap: a 100 by 20 rectangle asked for radius
    // 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(rect.z, rect.w) * 0.5f);
    if (radius < 0.5f) return Rect(rect, color);
    Use(&font->Atlas(), ShaderKind::Text);
    const glm::vec2 white = font->WhiteUv();
    // A fan from the middle over the outline: four quarter circles joined by the sides.
    const glm::vec2 centres[4] = {{rect.x + rect.z - radius, rect.y + radius},
                                  {rect.x + rect.z - radius, rect.y + rect.w - radius},
                                  {rect.x + radius, rect.y + rect.w - radius},
                                  {rect.x + radius, rect.y + radius}};
    const auto middle = static_cast<uint32_t>(geometry.vertices.size());
    geometry.vertices.push_back({{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f, 0}, color, white});
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, minus 90 degrees points up, so the outline starts above the top right
        // centre and runs clockwise on screen. The order of the centres must match this sweep.
        const float start = -glm::half_pi<float>() + static_cast<float>(corner) * glm::half_pi<float>();
        for (int i = 0; i <= CornerSegments; ++i) {
            const float angle = start + glm::half_pi<float>() * static_cast<float>(i) / CornerSegments;
            const glm::vec2 p = centres[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
            geometry.vertices.push_back({{p.x, p.y, 0}, color, white});
        }
    }
    // Each corner has 7 points, both ends included, so the outline has 28 and the fan 28
    // triangles. The modulo joins the last point to the first.
    const auto outline = static_cast<uint32_t>(4 * (CornerSegments + 1));
    for (uint32_t i = 0; i < outline; ++i)
        geometry.indices.insert(geometry.indices.end(), {middle, middle + 1 + i, middle + 1 + (i + 1) % outline});
    Close();
}

void ScreenBatch::Picture(const glm::vec4& rect, const Texture& texture, const glm::vec4& uv, Color32 tint) {
    Use(&texture, ShaderKind::Image);
    geometry.Quad({rect.x, rect.y, 0}, {rect.x + rect.z, rect.y, 0}, {rect.x + rect.z, rect.y + rect.w, 0},
                  {rect.x, rect.y + rect.w, 0}, tint, {uv.x, uv.y}, {uv.z, uv.w});
    Close();
}

glm::vec2 ScreenBatch::Text(std::string_view text, glm::vec2 position, float size, Color32 color,
                            TextAlignment alignment, float maxWidth) {
    // Layout works in the font's units, so the width limit is divided by the scale: at scale 0.5,
    // 300 pixels become 600 units. Zero or less means no wrapping.
    const float scale = size / font->LineHeight();
    LayoutText(*font, text, alignment, maxWidth > 0.0f ? maxWidth / scale : 0.0f, layout);
    const glm::vec2 blockSize = layout.size * scale;
    glm::vec2 origin = position;
    // The lines are already aligned with each other inside the block; this moves the whole block
    // so that its centre or right edge falls on the position.
    if (alignment == TextAlignment::Center) origin.x -= blockSize.x * 0.5f;
    if (alignment == TextAlignment::Right) origin.x -= blockSize.x;
    Use(&font->Atlas(), ShaderKind::Text);
    for (const LaidGlyph& glyph : layout.glyphs) {
        const glm::vec2 a = origin + glyph.min * scale;
        const glm::vec2 c = origin + glyph.max * scale;
        geometry.Quad({a.x, a.y, 0}, {c.x, a.y, 0}, {c.x, c.y, 0}, {a.x, c.y, 0}, color, {glyph.uv.x, glyph.uv.y},
                      {glyph.uv.z, glyph.uv.w});
    }
    Close();
    return blockSize;
}

}  // namespace engine
