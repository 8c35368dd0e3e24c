#include "hazards/CompositeAction.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace hazards {
namespace {

// Whether running `from` would run `goal`. Only composites run their nested actions, so only
// their arrays are followed; `seen` holds the composites this search has entered.
bool Runs(const CompositeAction& from, const CompositeAction& goal, std::vector<const CompositeAction*>& seen) {
    for (const auto& entry : from.NestedActions()) {
        const auto* composite = dynamic_cast<const CompositeAction*>(entry.Get());
        if (!composite) continue;
        if (composite == &goal) return true;
        if (std::find(seen.begin(), seen.end(), composite) != seen.end()) continue;
        seen.push_back(composite);
        if (Runs(*composite, goal, seen)) return true;
    }
    return false;
}

}  // namespace

void CompositeAction::Awake() {
    NestingAction::Awake();
    std::vector<const CompositeAction*> seen;
    for (size_t i = 0; i < nestedActions.size(); ++i) {
        const auto* composite = dynamic_cast<const CompositeAction*>(nestedActions[i].Get());
        if (!composite) continue;
        seen.clear();
        if (composite != this && !Runs(*composite, *this, seen)) continue;
        engine::Log::Error(EntryText(i) + (composite == this ? " is this action itself" : " runs this action again") +
                           "; the entry is dropped");
        nestedActions[i].Reset();
    }
}

}  // namespace hazards
