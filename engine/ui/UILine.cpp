/*
 * Draws a polyline as evenly spaced round dots in screen pixels. Draw first measures the whole
 * length, then walks the segments again with a distance that carries over from one to the next, so
 * bends do not disturb the spacing. DrawBounds gives the screen area that the dots can cover.
 */
#include "engine/ui/UILine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/ScreenBatch.h"

namespace engine {
namespace {

Color Blend(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

UIRect UILine::DrawBounds(const UIDrawContext&, const UINode& node) {
    if (points.empty()) return UIRect{};
    glm::vec2 lo = node.space.Apply(points[0] + node.pivotPoint), hi = lo;
    for (const glm::vec2& p : points) {
        const glm::vec2 s = node.space.Apply(p + node.pivotPoint);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    // Dots are centred on the line, so they reach half a diameter beyond the outermost points.
    const float half = 0.5f * width * std::abs(node.space.scale.x);
    return UIRect{lo - glm::vec2(half), hi + glm::vec2(half)};
}

void UILine::Draw(const UIDrawContext& context, const UINode& node) {
    if (points.size() < 2) return;
    const float diameter = width * std::abs(node.space.scale.x);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // widths.
    if (!(diameter > 0.0f)) return;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::length(node.space.Apply(points[i] + node.pivotPoint) - node.space.Apply(points[i - 1] + node.pivotPoint));
    if (!(length > 0.0f) || !std::isfinite(length)) return;  // a line of no length shows nothing
    // At least one diameter, since negative spacing counts as zero.
    const float step = diameter * (1.0f + std::max(0.0f, spacing));
    float along = 0.0f;   // where the next dot goes, pixels from the first point
    float walked = 0.0f;  // pixels up to the current segment's start
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = node.space.Apply(points[i - 1] + node.pivotPoint);
        const glm::vec2 b = node.space.Apply(points[i] + node.pivotPoint);
        const float segment = glm::length(b - a);
        // With a diameter of 10 and spacing 0.6 the step is 16. Two segments of 20 get dots at 0
        // and 16, then at 32, which is t = 0.6 of the second. The last point gets a dot only if a
        // step lands on it.
        for (; along <= walked + segment; along += step) {
            const float t = segment > 0.0f ? (along - walked) / segment : 0.0f;
            const glm::vec2 at = a + (b - a) * t;
            const UIRect dot{at - glm::vec2(diameter * 0.5f), at + glm::vec2(diameter * 0.5f)};
            // Blended by distance along the whole line, not per segment; the result is then
            // multiplied by the component's own colour.
            const Color color = Blend(startColor, endColor, std::clamp(along / length, 0.0f, 1.0f));
            context.batch.RoundedRect(context.BatchRect(dot), diameter * 0.5f,
                                      DrawColor(node, Color{color.r * this->color.r, color.g * this->color.g,
                                                            color.b * this->color.b, color.a * this->color.a}));
        }
        walked += segment;
    }
}

}  // namespace engine
