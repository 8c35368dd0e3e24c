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

engine::Routine ParallelAction::RunPass(ObjectRef root, ObjectRef target, ExtraData extraData) {
    // The children run under this component: while its object is off none can start, and the
    // pass is over at once.
    if (!Owner().ActiveInHierarchy() || IsDestroying()) co_return;
    const auto running = std::make_shared<int>(0);
    for (size_t i = 0; i < nestedActions.size(); ++i)
        if (TriggerableAction* child = nestedActions[i].Get())
            StartRoutine(RunChild(child->TriggerAsync(root, OwnObject(), target, extraData), RunningChild(running)));
    if (*running == 0) co_return;
    // Built outside the co_await: g++ 12 destroys a lambda made inside a co_await expression twice.
    const engine::WaitUntil allEnded{[running] { return *running == 0; }};
    co_await allEnded;
}

}  // namespace hazards
