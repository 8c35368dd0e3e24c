// TrailRenderer: a ribbon left behind a moving object (wheel marks, the spring toy's aim, a
// boost streak). Points are laid where the object passes — one each time it has moved
// minVertexDistance — and fade away `time` seconds later; the newest end follows the object.
// Width and colour run from start (at the object) to end (the oldest point).
//
// Frame moments: the trail grows and shrinks once a frame in the render step, by scaled time,
// while the component is enabled on an active object; Clear() empties it at once.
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

class TrailRenderer : public DynamicRenderer {
public:
    DOWNRUSH_TYPE(TrailRenderer)
    void Reflect(Reflector& r) override;

    float time = 1.0f;  // seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // metres
    bool emitting = true;
    Material* material = nullptr;  // null: unlit, alpha-blended, vertex colours

    void Clear();
    int PointCount() const { return static_cast<int>(points.size()); }

    void OnEnable() override;
    void Simulate(float deltaTime, float unscaledDeltaTime) override;
    bool DrawBounds(Bounds& out) const override;
    const Material& DrawMaterial() const override;
    void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const override;

private:
    struct Point {
        glm::vec3 position;
        float born;  // on the trail's clock
    };
    void Shape() const;

    std::vector<Point> points;  // oldest first
    float clock = 0.0f;
    glm::vec3 head{0.0f};
    mutable std::vector<RibbonPoint> shaped;  // reused each frame
};

}  // namespace engine
