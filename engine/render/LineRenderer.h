// LineRenderer: a ribbon through given points (the slingshot's pull line, aim guides). Its
// points are in world space, or in its object's space with useWorldSpace off; width and
// colour run from the first point to the last. It has no moment of its own: the render world
// draws it while it is enabled on an active object, as it is at that moment.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/DynamicRenderer.h"
#include "engine/render/Ribbon.h"

namespace engine {

class Material;

class LineRenderer : public DynamicRenderer {
public:
    DOWNRUSH_TYPE(LineRenderer)
    void Reflect(Reflector& r) override;

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;  // join the last point to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    Material* material = nullptr;  // null: unlit, alpha-blended, vertex colours

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const glm::vec3& position);
    void SetPositions(const std::vector<glm::vec3>& list) { positions = list; }
    void SetColors(const Color& start, const Color& end);
    void SetWidth(float start, float end);

    bool DrawBounds(Bounds& out) const override;
    const Material& DrawMaterial() const override;
    void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const override;

private:
    void Shape() const;
    mutable std::vector<RibbonPoint> shaped;  // reused each frame
};

}  // namespace engine
