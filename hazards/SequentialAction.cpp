#include "hazards/SequentialAction.h"

namespace hazards {

engine::Routine SequentialAction::RunPass(ObjectRef root, ObjectRef target, ExtraData extraData) {
    const engine::Ref<SequentialAction> self(this);
    // By index, re-reading the array after every child: `self` may be gone, the array edited.
    for (size_t i = 0; i < self->nestedActions.size(); ++i) {
        TriggerableAction* child = self->nestedActions[i].Get();
        if (!child) continue;
        co_await child->TriggerAsync(root, self->OwnObject(), target, extraData);
        if (!self) co_return;
    }
}

}  // namespace hazards
