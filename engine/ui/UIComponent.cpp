/*
 * Sorts an object's enabled UI components by part in one pass, filling the fields and the short
 * list that ForEach reads.
 */
#include "engine/ui/UIComponent.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIParts::UIParts(const SceneObject& owner) : object(&owner) {
    for (const auto& component : owner.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        auto* ui = dynamic_cast<UIComponent*>(component.get());
        if (!ui) continue;
        switch (ui->Part()) {
            case UIPart::Rect:
                // The cast is unchecked: a component reporting Rect must really be a
                // RectTransform.
                if (!rect) rect = static_cast<RectTransform*>(ui);
                break;
            case UIPart::Layout:
                if (!grid) grid = static_cast<GridLayoutGroup*>(ui);
                break;
            case UIPart::Canvas:
                if (!canvas) canvas = static_cast<Canvas*>(ui);
                break;
            case UIPart::Group: groups = true; break;
            case UIPart::Graphic: graphics = true; break;
            case UIPart::Widget: widgets = true; break;
        }
        // A ninth component sets `overflow`, and ForEach then walks the object again. The fields
        // above still count it.
        if (count < Capacity)
            items[count++] = ui;
        else
            overflow = true;
    }
}

}  // namespace engine
