// CompositeAction: an action that runs its nested actions pass after pass — Loops + 1 passes,
// or endlessly when Loops is negative (SequentialAction, ParallelAction). Each pass hands the
// children the trigger's root, target and extraData, with the composite's own object as origin.
//
// Two rules keep a tree from hanging the frame:
//   - A pass that made no wait (every child finished at once: damage, spawn, an already aimed
//     look-at) waits one frame before the next pass; otherwise an endless composite would loop
//     inside one frame forever.
//   - When created (Awake), an entry through which the composite would run itself again (a
//     path "." to its own object, or composites that name each other) is reported and
//     dropped: running it would nest triggers without end.
#pragma once

#include <cstdint>

#include "engine/core/Time.h"
#include "hazards/NestingAction.h"

namespace hazards {

class CompositeAction : public NestingAction {
public:
    void Awake() override;

protected:
    // Counts one trigger's passes and tells whether a pass made any wait.
    class Passes {
    public:
        // Call as each pass begins.
        void Begin() {
            frame = engine::Time::FrameCount();
            step = engine::Time::StepCount();
        }
        // After a pass: whether another follows. Loops is read afresh each time, so a value
        // tuned while the action runs shows at once.
        bool Another(int32_t loops) { return loops < 0 || ++done <= loops; }
        // Every wait resumes in a later frame or after a physics step, so counters unchanged
        // since Begin mean the pass never waited.
        bool MadeNoWait() const {
            return engine::Time::FrameCount() == frame && engine::Time::StepCount() == step;
        }

    private:
        int64_t frame = 0;
        int64_t step = 0;
        int64_t done = 0;  // passes ended; not advanced when endless
    };
};

}  // namespace hazards
