// UILine: a line through a few points on a canvas — a slingshot's aim, a drag's trail —
// drawn as a row of round dots, its colour blending from startColor at the first point to
// endColor at the last. Points are in the element's own units from its pivot (the units its
// children's positions are in), so a line on an object at its parent's pivot shares the
// parent's coordinates. Drawn by its canvas at the render moment; acts at no other moment.
// It catches no pointers unless raycastTarget is set.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/TypeName.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UILine final : public Graphic {
public:
    DOWNRUSH_TYPE(UILine)

    UILine() { raycastTarget = false; }

    void Reflect(Reflector& r) override {
        Graphic::Reflect(r);
        r.Field("points", points, {.tooltip = "reference pixels from the element's pivot"});
        r.Field("width", width, {.tooltip = "the dots' diameter, reference pixels"});
        r.Field("spacing", spacing, {.tooltip = "the gap between dots, in dot diameters"});
        r.Field("startColor", startColor);
        r.Field("endColor", endColor);
    }

    void Draw(const UIDrawContext& context, const UINode& node) override;
    UIRect DrawBounds(const UIDrawContext& context, const UINode& node) override;

    size_t PositionCount() const { return points.size(); }
    void SetPositions(std::span<const glm::vec2> positions) { points.assign(positions.begin(), positions.end()); }

    std::vector<glm::vec2> points;
    float width = 16.0f;
    float spacing = 0.6f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
