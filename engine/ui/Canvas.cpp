#include "engine/ui/Canvas.h"

#include <algorithm>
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

class Painter final : public UIVisitor {
public:
    explicit Painter(const UIDrawContext& context) : context(context) {}

    bool Visit(const SceneObject&, const UIParts& parts, const UINode& node) override {
        if (node.groups.alpha <= 0.0f) return false;  // invisible, and so is everything below
        // Looks first, so a widget's graphic on its own object shows this frame's state.
        if (parts.widgets) parts.ForEach<Selectable>(UIPart::Widget, [&](Selectable& widget) { widget.UpdateLook(node); });
        if (parts.graphics) parts.ForEach<Graphic>(UIPart::Graphic, [&](Graphic& graphic) { graphic.Draw(context, node); });
        return true;
    }

private:
    const UIDrawContext& context;
};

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
    // A blend of the two sides' ratios in powers of two: halfway between a screen twice as
    // wide and one as tall as the design is √2, not 1.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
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
    Painter painter(context);
    WalkCanvas(*this, painter);
}

}  // namespace engine
