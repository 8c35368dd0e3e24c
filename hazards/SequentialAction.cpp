#include "hazards/SequentialAction.h"

namespace hazards {

engine::Routine SequentialAction::TriggerAsync(ObjectRef root, ObjectRef, ObjectRef target, ExtraData extraData) {
    const engine::Ref<SequentialAction> self(this);
    for (Passes passes;;) {
        passes.Begin();
        // By index, re-reading the array after every child: `self` may be gone, the array edited.
        for (size_t i = 0; i < self->nestedActions.size(); ++i) {
            TriggerableAction* child = self->nestedActions[i].Get();
            if (!child) continue;
            co_await child->TriggerAsync(root, self->OwnObject(), target, extraData);
            if (!self) co_return;
        }
        if (!passes.Another(self->parameters.Loops)) co_return;
        if (passes.MadeNoWait()) {
            co_await engine::NextFrame{};
            if (!self) co_return;
        }
    }
}

}  // namespace hazards
