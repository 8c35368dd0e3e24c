// ScreenBatch: the screen-space layer drawn over every camera — the F3 overlay now, the UI
// canvas next. Rectangles, rounded rectangles, pictures and text are appended in drawing
// order (later on top) in screen pixels, origin at the top left, y down. Plain shapes and
// text share the glyph atlas (shapes sample its one white patch), so a whole panel of them
// is one draw call; a picture from another texture starts a new one.
//
// A ScreenDrawer registered with the render world adds its shapes every frame, in order of
// ScreenOrder (lower first, so underneath).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;
class Texture;

class ScreenBatch {
public:
    struct Segment {
        const Texture* texture = nullptr;
        ShaderKind shader = ShaderKind::Text;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    explicit ScreenBatch(Font& font) : font(&font) {}

    void Clear();
    // rect: x, y of the top-left corner, width, height, in pixels.
    void Rect(const glm::vec4& rect, Color32 color);
    void RoundedRect(const glm::vec4& rect, float radius, Color32 color);
    // uv: left, top, right, bottom in the texture (0..1).
    void Picture(const glm::vec4& rect, const Texture& texture, const glm::vec4& uv = {0, 0, 1, 1},
                 Color32 tint = {255, 255, 255, 255});
    // Text whose first line's top edge is at `position.y`, aligned on `position.x`; `size` is
    // the line height in pixels. Returns the block's width and height.
    glm::vec2 Text(std::string_view text, glm::vec2 position, float size, Color32 color,
                   TextAlignment alignment = TextAlignment::Left, float maxWidth = 0.0f);

    Font& GetFont() const { return *font; }
    const DynamicGeometry& Geometry() const { return geometry; }
    const std::vector<Segment>& Segments() const { return segments; }

private:
    void Use(const Texture* texture, ShaderKind shader);
    void Close();

    Font* font;
    DynamicGeometry geometry;
    std::vector<Segment> segments;
    TextLayout layout;  // reused, so text allocates nothing once warm
};

class ScreenDrawer {
public:
    virtual ~ScreenDrawer() = default;
    virtual int ScreenOrder() const { return 0; }
    virtual void DrawScreen(ScreenBatch& batch) = 0;
};

}  // namespace engine
