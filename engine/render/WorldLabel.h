// WorldLabel: text standing in the world — the race position above each car ("2nd", "DNF"),
// the title. It faces the camera (or lies in its object's plane with faceCamera off), is
// centred on its object and `size` metres a line tall; text from the shared font and glyph
// atlas, with the dark outline of the label material. All labels of one material are drawn
// in one draw call, after the scene's other transparent geometry.
//
// It has no moment of its own: SetText takes effect at once (the same text again costs
// nothing), and the render world draws the label as it is at the render step.
#pragma once

#include <string>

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
