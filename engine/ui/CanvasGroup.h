// CanvasGroup: one switch for a whole panel — its opacity, whether its widgets take input
// (interactable), and whether it catches pointers at all (blocksRaycasts: off, touches fall
// through to whatever lies beneath, as if the panel were not there). Groups inside groups
// multiply their opacity and must all allow input, unless a group ignores its parents.
// Read while the canvas draws and tests; acts at no moment of its own.
#pragma once

#include "engine/ui/UIComponent.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public UIComponent {
public:
    DOWNRUSH_TYPE(CanvasGroup)
    CanvasGroup() : UIComponent(UIPart::Group) {}

    void Reflect(Reflector& r) override {
        r.Field("alpha", alpha, {.tooltip = "opacity, 0..1"});
        r.Field("interactable", interactable);
        r.Field("blocksRaycasts", blocksRaycasts);
        r.Field("ignoreParentGroups", ignoreParentGroups);
        r.Method<&CanvasGroup::SetAlpha>("SetAlpha", this);
        r.Method<&CanvasGroup::SetInteractable>("SetInteractable", this);
        r.Method<&CanvasGroup::SetBlocksRaycasts>("SetBlocksRaycasts", this);
    }

    void SetAlpha(float value) { alpha = value; }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups above an element (and on it) allow, up to its canvas.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state below an object's own enabled groups, given the state above it.
    GroupState Below(const UIParts& parts) const;
};

// The state the groups on `object` and above it give it.
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
