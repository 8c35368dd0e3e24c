#include "engine/core/Routine.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    RoutineRecord* record = parent.promise().record;
    promise_type& promise = child.handle.promise();
    promise.record = record;
    promise.continuation = parent;
    if (record) record->leaf = child.handle;
    promise.startedInline = true;
    child.handle.resume();
    promise.startedInline = false;
    // Ended at once: the parent goes on without suspending (and without a deeper stack).
    return !promise.finishedInline;
}

void Routine::NestedAwaiter::await_resume() {
    if (child.handle && child.handle.promise().exception)
        std::rethrow_exception(child.handle.promise().exception);
}

void WaitAwaiterBase::Suspend(Routine::Handle handle, WaitState wait) {
    RoutineRecord* record = handle.promise().record;
    if (!record) return;  // a routine resumed by hand, outside the scheduler
    record->leaf = handle;
    record->wait = std::move(wait);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Suspend(handle, {WaitKind::NextFrame, 0.0, Time::FrameCount(), {}});
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Suspend(handle, {WaitKind::ScaledSeconds, Time::ScaledTime() + seconds, Time::FrameCount(), {}});
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
    Suspend(handle, {WaitKind::RealSeconds, Time::UnscaledTime() + seconds, Time::FrameCount(), {}});
}

void NextPhysicsStep::await_suspend(Routine::Handle handle) const {
    // For step waits the counter is the number of physics steps taken so far.
    Suspend(handle, {WaitKind::PhysicsStep, 0.0, Time::StepCount(), {}});
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    Suspend(handle, {WaitKind::Until, 0.0, Time::FrameCount(), condition});
}

}  // namespace engine
