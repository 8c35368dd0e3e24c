// Canvas: the root of a screen-space user interface. Its elements are laid out in reference
// pixels (1080 × 1920 unless authored otherwise) scaled to the screen: the scale follows the
// screen's width (matchWidthOrHeight 0), its height (1), or a blend between, taken
// logarithmically, so a taller or wider phone keeps the design's proportions along the
// matched side. With screenMatchMode Expand the whole design always fits instead: the scale
// is the smaller of the two sides' (a landscape window or a tablet keeps the design's full
// height, a tall phone its full width), and the other side gets the room that is left —
// a screen laid out for a phone held upright stays whole, closable and readable on any
// screen. Where the platform knows its points (a page's CSS pixels), the design never
// grows past its size on the widest phones (MaxPointsAcross points for the reference width):
// a tablet or a desktop browser shows buttons and text of a phone's size with more room
// around them, not bigger ones. The canvas fills the screen whatever its own RectTransform
// says; its elements hang from the screen's safe area (RectTransform.h).
//
// It draws its active elements (graphics in hierarchy order, later on top) through the
// render world's screen layer, after every camera, at the frame's render moment. To draw in
// few calls it batches: shapes and text share the glyph atlas, small sprites share the
// sprite sheet's pages, and elements that overlap nothing of another texture between them
// are drawn together, out of hierarchy order where that changes nothing on screen (a grid
// of icon tiles: all the tiles, then all the icons). Canvases draw by sortingOrder (higher
// on top); a canvas inside another is drawn as part of it.
// Registers itself with the render world and the UI system while enabled.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/ScreenBatch.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UILayout.h"

// How the design's reference size meets the screen: along the side matchWidthOrHeight
// says, or (Expand) whole inside it.
#define ENGINE_CANVAS_MATCH_MODES(X) X(MatchWidthOrHeight, 0) X(Expand, 1)

namespace engine {

enum class CanvasMatchMode : int32_t { ENGINE_CANVAS_MATCH_MODES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, CanvasMatchMode, ENGINE_CANVAS_MATCH_MODES)

namespace engine {

class Graphic;
class Texture;

class Canvas final : public UIComponent, public ScreenDrawer {
public:
    DOWNRUSH_TYPE(Canvas)
    Canvas() : UIComponent(UIPart::Canvas) {}

    void Reflect(Reflector& r) override {
        r.Field("referenceResolution", referenceResolution, {.tooltip = "the design's size, in reference pixels"});
        r.Field("screenMatchMode", screenMatchMode, {.tooltip = "Expand: the whole design fits the screen"});
        r.Field("matchWidthOrHeight", matchWidthOrHeight, {.tooltip = "0 keeps the width, 1 the height"});
        r.Field("sortingOrder", sortingOrder, {.tooltip = "higher canvases are drawn on top"});
    }
    void OnEnable() override;
    void OnDisable() override;

    // The reference width's largest size in points (Screen::PixelsPerPoint).
    static constexpr float MaxPointsAcross = 430.0f;

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The screen in reference pixels.
    glm::vec2 Size() const;
    // Not inside another enabled canvas (which would draw it).
    bool IsRoot() const;

    int ScreenOrder() const override { return sortingOrder; }
    void DrawScreen(ScreenBatch& batch) override;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasMatchMode screenMatchMode = CanvasMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    int32_t sortingOrder = 0;

    // One graphic to draw, as the frame's walk found it.
    struct DrawItem {
        Graphic* graphic = nullptr;
        UINode node;
        UIRect bounds;                   // screen pixels it may cover
        const Texture* texture = nullptr;
        int depth = 0;
        int key = 0;                     // its texture's number
        int order = 0;                   // in hierarchy order
    };

private:
    // Puts the items into the order they are drawn in.
    void Order();

    bool registered = false;
    std::vector<DrawItem> items;           // reused every frame
    std::vector<const Texture*> textures;  // reused every frame
};

}  // namespace engine
