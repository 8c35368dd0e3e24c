/*
 * Keeps a trail of timed points and turns it into a ribbon when it is drawn. Simulate advances the
 * trail's own clock, drops expired points and lays new ones, oldest first. DrawBounds and
 * BuildGeometry each call Shape, which rebuilds the shared scratch list from those points and the
 * object's current place, so neither depends on the other having run.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinMaterials.h"

namespace engine {

void TrailRenderer::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("startWidth", startWidth);
    r.Field("endWidth", endWidth);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
    r.Field("minVertexDistance", minVertexDistance);
    r.Field("emitting", emitting);
    r.Field("material", material);
}

void TrailRenderer::OnEnable() {
    DynamicRenderer::OnEnable();
    head = GetTransform().Position();
}

void TrailRenderer::Clear() {
    points.clear();
    head = GetTransform().Position();
}

void TrailRenderer::Simulate(float deltaTime, float) {
    clock += deltaTime;
    head = GetTransform().Position();
    // The points are in order of birth, so the expired ones are a prefix and the scan stops at the
    // first that still lives.
    const float oldest = clock - std::max(time, 0.0f);
    size_t expired = 0;
    while (expired < points.size() && points[expired].born <= oldest) ++expired;
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    // The floor keeps a zero or negative distance from laying a point every frame while the object
    // stands still.
    const float step = std::max(minVertexDistance, 1e-4f);
    if (points.empty() || glm::distance(points.back().position, head) >= step) points.push_back(Point{head, clock});
}

void TrailRenderer::Shape() const {
    shaped.clear();
    const float span = std::max(time, 1e-4f);
    auto add = [&](const glm::vec3& position, float born) {
        // Age runs from 0 at birth to 1 at the end of life. With time 1, widths 0.5 to 0 and a
        // point 0.25 s old, age is 0.25 and the width 0.375.
        const float age = std::clamp((clock - born) / span, 0.0f, 1.0f);
        shaped.push_back(RibbonPoint{position, startWidth + (endWidth - startWidth) * age,
                                     LerpColor(startColor, endColor, age), age});
    };
    for (const Point& point : points) add(point.position, point.born);
    // The live end closes the gap between the last laid point and the object; a head exactly on
    // that point would add a segment of no length.
    if (emitting && !points.empty() && points.back().position != head) add(head, clock);
    // Newest first: the ribbon starts at the object.
    std::reverse(shaped.begin(), shaped.end());
}

bool TrailRenderer::DrawBounds(Bounds& out) const {
    if (points.size() + (emitting ? 1 : 0) < 2) return false;
    Shape();
    return RibbonBounds(shaped, out);
}

const Material& TrailRenderer::DrawMaterial() const { return material ? *material : BuiltinMaterials::Line(); }

void TrailRenderer::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    Shape();
    BuildRibbon(shaped, view.position, false, out);
}

}  // namespace engine
