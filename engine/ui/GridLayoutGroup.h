// GridLayoutGroup: lays its object's children out in a grid of equal cells — row by row from
// the top left, inside the insets (padding), with spacing between cells, the whole block
// aligned in what the insets leave. The children's own positions and sizes are set aside
// while they are in the grid (a child with `ignoreLayout` keeps its own); inactive children
// take no cell. Read while the canvas lays out; acts at no moment of its own.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/UIComponent.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/ui/UIGeometry.h"

#define ENGINE_GRID_CONSTRAINTS(X) X(Flexible, 0) X(FixedColumnCount, 1) X(FixedRowCount, 2)
#define ENGINE_UI_ALIGNMENTS(X)                                                                             \
    X(UpperLeft, 0) X(UpperCenter, 1) X(UpperRight, 2) X(MiddleLeft, 3) X(MiddleCenter, 4) X(MiddleRight, 5) \
    X(LowerLeft, 6) X(LowerCenter, 7) X(LowerRight, 8)

namespace engine {

enum class GridConstraint : int32_t { ENGINE_GRID_CONSTRAINTS(DOWNRUSH_ENUM_MEMBER) };
enum class UIAlignment : int32_t { ENGINE_UI_ALIGNMENTS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, GridConstraint, ENGINE_GRID_CONSTRAINTS)
DOWNRUSH_ENUM_TRAITS(engine, UIAlignment, ENGINE_UI_ALIGNMENTS)

namespace engine {

// Space kept free inside a rectangle's edges, in reference pixels.
struct UIPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    void Reflect(Reflector& r) {
        r.Field("left", left);
        r.Field("right", right);
        r.Field("top", top);
        r.Field("bottom", bottom);
    }
};

class GridLayoutGroup final : public UIComponent {
public:
    DOWNRUSH_TYPE(GridLayoutGroup)
    GridLayoutGroup() : UIComponent(UIPart::Layout) {}

    void Reflect(Reflector& r) override {
        r.Field("padding", padding);
        r.Field("cellSize", cellSize);
        r.Field("spacing", spacing);
        r.Field("constraint", constraint);
        r.Field("constraintCount", constraintCount, {.tooltip = "columns or rows, with a fixed constraint"});
        r.Field("childAlignment", childAlignment);
    }

    // Columns and rows for `count` children in `area` (the parent's rectangle).
    glm::ivec2 Arrangement(int count, const UIRect& area) const;
    // Cell `index` of `count` inside `area`, in the same units.
    UIRect CellRect(int index, int count, const UIRect& area) const;

    UIPadding padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;
    UIAlignment childAlignment = UIAlignment::UpperLeft;
};

}  // namespace engine
