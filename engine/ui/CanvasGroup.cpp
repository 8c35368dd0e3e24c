#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

GroupState GroupState::Below(const UIParts& parts) const {
    GroupState state = *this;
    if (!parts.groups) return state;
    parts.ForEach<CanvasGroup>(UIPart::Group, [&](const CanvasGroup& group) {
        if (group.ignoreParentGroups) state = GroupState{};
        state.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && group.interactable;
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
    });
    return state;
}

GroupState GroupStateOf(const SceneObject& object) {
    // From the top down, so a group that ignores its parents starts afresh where it stands.
    const GroupState above = object.Parent() ? GroupStateOf(*object.Parent()) : GroupState{};
    return above.Below(UIParts(object));
}

}  // namespace engine
