// UIComponent: the base of the user interface's components, each telling which part of an
// element it plays (its rectangle, a graphic, a group, a layout, a widget, a canvas). The
// canvas walks every element every frame to lay it out, draw it and ray-test it; UIParts
// sorts an object's components into those parts with one type test each, instead of one per
// question asked of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;
class RectTransform;
class GridLayoutGroup;
class Canvas;

enum class UIPart : uint8_t { Rect, Graphic, Group, Layout, Widget, Canvas };

class UIComponent : public Component {
public:
    UIPart Part() const { return part; }

protected:
    explicit UIComponent(UIPart part) : part(part) {}

private:
    UIPart part;
};

// The enabled UI components of one object, in component order; transient (one walk).
struct UIParts {
    static constexpr size_t Capacity = 8;

    explicit UIParts(const SceneObject& object);

    RectTransform* rect = nullptr;   // the first
    GridLayoutGroup* grid = nullptr; // the first
    Canvas* canvas = nullptr;        // the first
    bool groups = false;             // any canvas group
    bool graphics = false;           // any graphic
    bool widgets = false;            // any widget

    // Calls f(component) for every enabled UI component playing `part`, in order.
    template <class T, class F>
    void ForEach(UIPart part, F&& f) const {
        if (overflow) return ForEachSlowly<T>(part, f);
        for (size_t i = 0; i < count; ++i)
            if (items[i]->Part() == part) f(*static_cast<T*>(items[i]));
    }

private:
    template <class T, class F>
    void ForEachSlowly(UIPart part, F& f) const;

    const SceneObject* object;
    std::array<UIComponent*, Capacity> items{};
    size_t count = 0;
    bool overflow = false;  // more than Capacity: asked afresh from the object
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T, class F>
void UIParts::ForEachSlowly(UIPart part, F& f) const {
    for (const auto& component : object->Components()) {
        auto* ui = dynamic_cast<UIComponent*>(component.get());
        if (ui && ui->Part() == part && ui->Enabled() && !ui->IsDestroying()) f(*static_cast<T*>(ui));
    }
}

}  // namespace engine
