#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Sets the widgets' looks and lists what is to be drawn, in hierarchy order.
class Collector final : public UIVisitor {
public:
    Collector(const UIDrawContext& context, std::vector<Canvas::DrawItem>& items) : context(context), items(items) {}

    bool Visit(const SceneObject&, const UIParts& parts, const UINode& node) override {
        if (node.groups.alpha <= 0.0f) return false;  // invisible, and so is everything below
        // Looks first, so a widget's graphic on its own object shows this frame's state.
        if (parts.widgets) parts.ForEach<Selectable>(UIPart::Widget, [&](Selectable& widget) { widget.UpdateLook(node); });
        if (parts.graphics)
            parts.ForEach<Graphic>(UIPart::Graphic, [&](Graphic& graphic) {
                items.push_back(Canvas::DrawItem{&graphic, node, graphic.DrawBounds(context, node),
                                                 graphic.DrawTexture(), 0, 0});
            });
        return true;
    }

private:
    const UIDrawContext& context;
    std::vector<Canvas::DrawItem>& items;
};

bool Overlap(const UIRect& a, const UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void Canvas::OnEnable() {
    RenderWorld::Of(GetScene()).AddScreenDrawer(*this);
    UISystem::Of(GetScene()).Add(*this);
    registered = true;
}

void Canvas::OnDisable() {
    if (!registered) return;
    registered = false;
    if (RenderWorld* world = RenderWorld::Find(GetScene())) world->RemoveScreenDrawer(*this);
    if (UISystem* system = UISystem::Find(GetScene())) system->Remove(*this);
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Screen::Size();
    const glm::vec2 reference{referenceResolution.x > 0.0f ? referenceResolution.x : screen.x,
                              referenceResolution.y > 0.0f ? referenceResolution.y : screen.y};
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A blend of the two sides' ratios in powers of two: halfway between a screen twice as
    // wide and one as tall as the design is √2, not 1.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float fitted = screenMatchMode == CanvasMatchMode::Expand
                             ? std::exp2(std::min(logWidth, logHeight))
                             : std::exp2(logWidth + (logHeight - logWidth) * match);
    const float pixelsPerPoint = Screen::PixelsPerPoint();
    if (pixelsPerPoint <= 0.0f) return fitted;
    return std::min(fitted, pixelsPerPoint * MaxPointsAcross / reference.x);
}

glm::vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

bool Canvas::IsRoot() const {
    for (const SceneObject* object = Owner().Parent(); object; object = object->Parent())
        if (UIParts(*object).canvas) return false;
    return true;
}

void Canvas::DrawScreen(ScreenBatch& batch) {
    if (!IsActiveAndEnabled() || !IsRoot()) return;
    const UIDrawContext context{batch, static_cast<float>(Screen::Height())};
    items.clear();
    Collector collector(context, items);
    WalkCanvas(*this, collector);
    Order();
    for (const DrawItem& item : items) item.graphic->Draw(context, item.node);
}

void Canvas::Order() {
    // Each texture is a batch key, numbered as first met; one key: nothing to reorder.
    textures.clear();
    for (DrawItem& item : items) {
        const auto found = std::find(textures.begin(), textures.end(), item.texture);
        item.key = static_cast<int>(found - textures.begin());
        if (found == textures.end()) textures.push_back(item.texture);
    }
    if (textures.size() < 2) return;
    // An item goes over every earlier one it overlaps: at least as deep as one of its own
    // batch, deeper than one of another. Items of one depth and key then draw together.
    for (size_t i = 0; i < items.size(); ++i) {
        DrawItem& item = items[i];
        item.depth = 0;
        for (size_t j = 0; j < i; ++j) {
            const DrawItem& below = items[j];
            if (!Overlap(item.bounds, below.bounds)) continue;
            item.depth = std::max(item.depth, below.depth + (below.key == item.key ? 0 : 1));
        }
    }
    for (size_t i = 0; i < items.size(); ++i) items[i].order = static_cast<int>(i);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.key != b.key) return a.key < b.key;
        return a.order < b.order;
    });
}

}  // namespace engine
