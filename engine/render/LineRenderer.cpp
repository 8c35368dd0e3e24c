/*
 * Turns the line's points into ribbon points and passes them to the ribbon functions. DrawBounds
 * and BuildGeometry both call Shape, which refills the shared buffer from the current fields, so
 * neither relies on the other having run first.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinMaterials.h"

namespace engine {

void LineRenderer::Reflect(Reflector& r) {
    r.Field("positions", positions);
    r.Field("useWorldSpace", useWorldSpace);
    r.Field("loop", loop);
    r.Field("startWidth", startWidth);
    r.Field("endWidth", endWidth);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
    r.Field("material", material);
}

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

// An index outside the current count is ignored, so the count has to be set first.
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

void LineRenderer::Shape() const {
    shaped.clear();
    const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
    const size_t count = positions.size();
    for (size_t i = 0; i < count; ++i) {
        // Goes by index, not by distance: the second of five points has t = 0.25, so widths 0.1 to
        // 0.5 give 0.2 there. A single point takes 0 to avoid dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const glm::vec3 at = useWorldSpace ? positions[i] : glm::vec3(toWorld * glm::vec4(positions[i], 1.0f));
        shaped.push_back(RibbonPoint{at, startWidth + (endWidth - startWidth) * t, LerpColor(startColor, endColor, t), t});
    }
}

bool LineRenderer::DrawBounds(Bounds& out) const {
    if (positions.size() < 2) return false;
    Shape();
    return RibbonBounds(shaped, out);
}

const Material& LineRenderer::DrawMaterial() const { return material ? *material : BuiltinMaterials::Line(); }

void LineRenderer::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    Shape();
    BuildRibbon(shaped, view.position, loop, out);
}

}  // namespace engine
