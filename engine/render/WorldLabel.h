// WorldLabel: text standing in the world — the race position above each car ("2nd", "DNF"),
// the title. It faces the camera (or lies in its object's plane with faceCamera off), is
// centred on its object and `size` metres a line tall; text from the shared font and glyph
// atlas, with the dark outline of the label material. All labels of one material are drawn
// in one draw call, after the scene's other transparent geometry.
//
// On screen it can keep a sane size and stay whole: a line takes at least `minScreenSize` and
// at most `maxScreenSize` of the view's height (0: no bound), so a car right by the camera
// gets no huge label and a far one no speck; with `keepOnScreen` a label cut by the view's
// edge, or just beyond it (by less than its own size: the car it names still shows), slides
// in to show whole; one further out stays unseen.
//
// It has no moment of its own: SetText takes effect at once (the same text again costs
// nothing), and the render world draws the label as it is at the render step.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/DynamicRenderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Material;

class WorldLabel : public DynamicRenderer {
public:
    DOWNRUSH_TYPE(WorldLabel)
    void Reflect(Reflector& r) override;

    float size = 0.5f;  // metres a line
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool faceCamera = true;
    Material* material = nullptr;  // null: the label material (outlined)
    float minScreenSize = 0.0f;    // fractions of the view's height a line takes (0: no bound)
    float maxScreenSize = 0.0f;
    bool keepOnScreen = false;

    // Where a camera-facing label goes on screen, and how big: its centre and the metres of one
    // line, from the authored ones; `extent` is its text's width and height in lines. False
    // when it is not to be drawn (behind the eye, or off the view by more than its size).
    struct Placement {
        glm::vec3 centre{0.0f};
        float lineSize = 0.0f;
    };
    bool Place(const ViewInfo& view, glm::vec3 centre, float lineSize, glm::vec2 extent, Placement& out) const;

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);

    bool DrawBounds(Bounds& out) const override;
    const Material& DrawMaterial() const override;
    const Texture* DrawTexture() const override;
    void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const override;
    uint64_t MergeKey() const override;

private:
    const TextLayout& Layout() const;

    std::string text;
    mutable TextLayout layout;
    mutable bool laidOut = false;
};

}  // namespace engine
