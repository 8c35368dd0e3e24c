#include "hazards/ParallelAction.h"

#include <memory>

namespace hazards {
namespace {

// Counts one of a pass's children as running for as long as it lives. It travels as a
// parameter of the child's wrapper routine, so it lets go however that routine ends: finished,
// stopped with its owner, or refused before it ever started.
class RunningChild {
public:
    explicit RunningChild(std::shared_ptr<int> running) : running(std::move(running)) { ++*this->running; }
    RunningChild(RunningChild&&) noexcept = default;  // the moved-from one holds nothing
    RunningChild& operator=(RunningChild&&) = delete;
    ~RunningChild() {
        if (running) --*running;
    }

private:
    std::shared_ptr<int> running;
};

engine::Routine RunChild(engine::Routine child, [[maybe_unused]] RunningChild counted) { co_await std::move(child); }

}  // namespace

void ParallelAction::Trigger(ObjectRef root, ObjectRef, ObjectRef target, ExtraData extraData) {
    for (const auto& entry : nestedActions)
        if (TriggerableAction* child = entry.Get()) child->Trigger(root, OwnObject(), target, extraData);
}

engine::Routine ParallelAction::TriggerAsync(ObjectRef root, ObjectRef, ObjectRef target, ExtraData extraData) {
    const engine::Ref<ParallelAction> self(this);
    // One count serves every pass: it is back at 0 whenever a pass ends. The wait is built once,
    // outside the co_await: g++ 12 destroys a lambda made inside a co_await expression twice.
    const auto running = std::make_shared<int>(0);
    const engine::WaitUntil allEnded{[running] { return *running == 0; }};
    for (Passes passes;;) {
        passes.Begin();
        // Children run under this component; while its object is off none can start.
        if (!self->Owner().ActiveInHierarchy() || self->IsDestroying()) co_return;
        for (size_t i = 0; i < self->nestedActions.size(); ++i) {
            TriggerableAction* child = self->nestedActions[i].Get();
            if (!child) continue;
            self->StartRoutine(
                RunChild(child->TriggerAsync(root, self->OwnObject(), target, extraData), RunningChild(running)));
            if (!self) co_return;
        }
        if (*running > 0) {
            co_await allEnded;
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
