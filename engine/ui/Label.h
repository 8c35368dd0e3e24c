// Label: text on a canvas — UTF-8, in the font, glyph atlas and layout the world's labels
// use (sharp at any size). Its size is the line height in reference pixels; it wraps at
// spaces to its rectangle's width (unless wrap is off) and is aligned left, centred or right,
// and to the top, middle or bottom of its rectangle. Text longer than the rectangle runs
// past it rather than being cut. A text input shows its caret through it.
// Drawn by its canvas at the render moment; acts at no other moment.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/TypeName.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#define ENGINE_UI_VERTICAL_ALIGNMENTS(X) X(Top, 0) X(Middle, 1) X(Bottom, 2)

namespace engine {

enum class VerticalAlignment : int32_t { ENGINE_UI_VERTICAL_ALIGNMENTS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, VerticalAlignment, ENGINE_UI_VERTICAL_ALIGNMENTS)

namespace engine {

class Font;

class Label final : public Graphic {
public:
    DOWNRUSH_TYPE(Label)

    Label() { color = Color{0.13f, 0.14f, 0.17f, 1.0f}; }

    void Reflect(Reflector& r) override {
        Graphic::Reflect(r);
        r.Field("text", text);
        r.Field("fontSize", fontSize, {.tooltip = "line height, in reference pixels"});
        r.Field("alignment", alignment);
        r.Field("verticalAlignment", verticalAlignment);
        r.Field("wrap", wrap, {.tooltip = "wrap at spaces to the rectangle's width"});
        r.Method<&Label::SetText>("SetText", this);
    }

    void Draw(const UIDrawContext& context, const UINode& node) override;
    UIRect DrawBounds(const UIDrawContext& context, const UINode& node) override;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The text's block at this size, in reference pixels (wrapped to `width` when wrapping).
    glm::vec2 Measure(Font& font, float width);

    // Shows a blinking caret after the text from `since` (unscaled seconds); off when negative.
    void ShowCaret(double since) { caretSince = since; }

    std::string text;
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;

private:
    struct Block {
        glm::vec2 size{0.0f};       // pixels
        float lastLineWidth = 0.0f;  // pixels
        int lines = 0;
    };
    const Block& Layout(Font& font, float pixelSize, float maxWidth);
    // Where the text goes in `rect`: the x it is aligned on and its block's top (screen, y up).
    struct Placement {
        float pixelSize = 0.0f;
        float maxWidth = 0.0f;
        float x = 0.0f;
        float top = 0.0f;
        const Block* block = nullptr;
    };
    Placement Place(Font& font, const UINode& node);

    double caretSince = -1.0;
    // The last layout measured, kept while the text, size and width stay the same.
    std::string measuredText;
    float measuredSize = -1.0f;
    float measuredWidth = -1.0f;
    TextAlignment measuredAlignment = TextAlignment::Left;
    Block measured;
};

}  // namespace engine
