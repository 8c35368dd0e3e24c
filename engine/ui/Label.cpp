/*
 * Measures a text block, aligns it in the node's rectangle and draws it with an optional blinking
 * caret. DrawBounds and Draw both go through Place, so the reported bounds and the drawn text
 * share one layout. Measure works in reference pixels and Place in screen pixels, yet both fill
 * the same one-entry cache in Layout, so alternating between different sizes lays the text out
 * again.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/ScreenBatch.h"

namespace engine {
namespace {

constexpr double CaretBlinkSeconds = 0.53;  // on, then off, as long each

}  // namespace

const Label::Block& Label::Layout(Font& font, float pixelSize, float maxWidth) {
    if (pixelSize == measuredSize && maxWidth == measuredWidth && alignment == measuredAlignment && text == measuredText)
        return measured;
    // Overwritten by the next label that is measured, so the figures needed later are copied into
    // `measured` below.
    static TextLayout scratch;  // one for every label: measuring is all it is for
    const float scale = pixelSize / font.LineHeight();
    // Layout runs in the font's own units and is scaled afterwards. With a line height of 50 and a
    // pixelSize of 25 the scale is 0.5: a maxWidth of 200 goes in as 400, and a resulting width of
    // 300 comes out as 150.
    LayoutText(font, text, alignment, maxWidth > 0.0f ? maxWidth / scale : 0.0f, scratch);
    measured.size = scratch.size * scale;
    measured.lines = static_cast<int>(scratch.lines.size());
    measured.lastLineWidth = scratch.lines.empty() ? 0.0f : scratch.lines.back().width * scale;
    measuredText = text;
    measuredSize = pixelSize;
    measuredWidth = maxWidth;
    measuredAlignment = alignment;
    return measured;
}

glm::vec2 Label::Measure(Font& font, float width) { return Layout(font, fontSize, wrap ? width : 0.0f).size; }

Label::Placement Label::Place(Font& font, const UINode& node) {
    const UIRect rect = node.ScreenRect();
    Placement place;
    place.pixelSize = fontSize * std::abs(node.space.scale.y);
    place.maxWidth = wrap ? rect.Size().x : 0.0f;
    const Block& block = Layout(font, place.pixelSize, place.maxWidth);
    // Points into this label's cache, so a later Layout call with other inputs changes what the
    // placement refers to.
    place.block = &block;
    place.x = rect.min.x;
    if (alignment == TextAlignment::Center) place.x = rect.Center().x;
    if (alignment == TextAlignment::Right) place.x = rect.max.x;
    place.top = rect.max.y;
    // Half the block goes above the centre: in a rectangle from 0 to 100, a block 40 high has its
    // top at 70 and its bottom at 30.
    if (verticalAlignment == VerticalAlignment::Middle) place.top = rect.Center().y + block.size.y * 0.5f;
    if (verticalAlignment == VerticalAlignment::Bottom) place.top = rect.min.y + block.size.y;
    return place;
}

UIRect Label::DrawBounds(const UIDrawContext& context, const UINode& node) {
    UIRect bounds = node.ScreenRect();
    // The same test as in Draw: text under one pixel high is not drawn, so it adds nothing to the
    // rectangle.
    if (fontSize * std::abs(node.space.scale.y) < 1.0f) return bounds;
    const Placement place = Place(context.batch.GetFont(), node);
    float left = place.x;
    if (alignment == TextAlignment::Center) left -= place.block->size.x * 0.5f;
    if (alignment == TextAlignment::Right) left -= place.block->size.x;
    // The text's block, and room for a caret after it.
    const float caret = caretSince >= 0.0 ? place.pixelSize * 0.2f : 0.0f;
    bounds.min = glm::min(bounds.min, glm::vec2(left - caret, place.top - place.block->size.y));
    bounds.max = glm::max(bounds.max, glm::vec2(left + place.block->size.x + caret, place.top));
    return bounds;
}

void Label::Draw(const UIDrawContext& context, const UINode& node) {
    if (fontSize * std::abs(node.space.scale.y) < 1.0f) return;
    const Placement place = Place(context.batch.GetFont(), node);
    const Block& block = *place.block;
    const float pixelSize = place.pixelSize;
    const float x = place.x;
    const float top = place.top;
    const Color32 drawColor = DrawColor(node);
    if (!text.empty())
        context.batch.Text(text, {x, context.BatchY(top)}, pixelSize, drawColor, alignment, place.maxWidth);

    // One cycle is 1.06 seconds and starts visible: 0.3 seconds after caretSince the caret shows,
    // after 0.7 it is hidden.
    if (caretSince < 0.0 || std::fmod(Time::UnscaledTime() - caretSince, 2.0 * CaretBlinkSeconds) >= CaretBlinkSeconds)
        return;
    // After the last line's last character, as tall as a line.
    float lineLeft = x;
    if (alignment == TextAlignment::Center) lineLeft = x - block.lastLineWidth * 0.5f;
    if (alignment == TextAlignment::Right) lineLeft = x - block.lastLineWidth;
    const float caretX = lineLeft + block.lastLineWidth + pixelSize * 0.08f;
    // Empty text may have no lines, and its caret then sits on the first one. With 3 lines of 20
    // pixels the last line starts 40 below the top.
    const float lineTop = top - static_cast<float>(block.lines > 0 ? block.lines - 1 : 0) * pixelSize;
    const float width = std::max(2.0f, pixelSize * 0.06f);
    context.batch.Rect({caretX, context.BatchY(lineTop) + pixelSize * 0.12f, width, pixelSize * 0.76f}, drawColor);
}

}  // namespace engine
