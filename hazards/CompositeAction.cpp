#include "hazards/CompositeAction.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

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

engine::Routine CompositeAction::TriggerAsync(ObjectRef root, ObjectRef, ObjectRef target, ExtraData extraData) {
    const engine::Ref<CompositeAction> self(this);
    for (int64_t passes = 1;; ++passes) {
        // Every wait resumes in a later frame or after a physics step, so unchanged counters
        // after the pass mean it never waited.
        const int64_t frame = engine::Time::FrameCount();
        const int64_t step = engine::Time::StepCount();
        co_await self->RunPass(root, target, extraData);
        if (!self) co_return;
        const int32_t loops = self->Loops();
        if (loops >= 0 && passes > loops) co_return;
        if (engine::Time::FrameCount() == frame && engine::Time::StepCount() == step) {
            co_await engine::NextFrame{};
            if (!self) co_return;
        }
    }
}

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
