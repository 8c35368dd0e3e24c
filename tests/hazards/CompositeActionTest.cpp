// Sequences and parallels: passes and loops, what children receive, re-triggering, endless
// trees whose children finish at once, and trees whose pieces go away while they run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "hazards/DelayAction.h"
#include "hazards/LookAtTargetAction.h"
#include "hazards/ParallelAction.h"
#include "hazards/SequentialAction.h"
#include "tests/hazards/ActionTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// Reduces the records to their times, so a test can check the number of firings and each moment in
// one ElementsAre.
std::vector<double> Times(const RecordingAction& action) {
    std::vector<double> times;
    for (const Fired& f : action.fired) times.push_back(f.time);
    return times;
}

// The tolerance is far below the 0.02 s frame, so a firing that comes one frame early or late does
// not match.
MATCHER_P(Near, expected, "") { return std::abs(arg - expected) < 1e-4; }

class CompositeTest : public ActionTest {
protected:
    // Appends to `into`, so the order of calls is the order of the children. Nest puts each action
    // on an object of its own without a parent, linked to the composite only by the reference. A
    // test can therefore destroy or deactivate one without touching the other.
    DelayAction& Delay(std::vector<engine::Ref<TriggerableAction>>& into, float seconds) {
        DelayAction& delay = Nest<DelayAction>(into, "Delay");
        delay.parameters.Delay = seconds;
        return delay;
    }
};

TEST_F(CompositeTest, SequenceRunsItsChildrenInOrderForEveryPass) {
    // [delay 1 s, spawn] with Loops 2: three spawns, one second apart, the first after one second.
    auto& sequence = Make<SequentialAction>("Sequence");
    // Loops counts repeats after the first pass, so 2 gives three passes.
    sequence.parameters.Loops = 2;
    Delay(sequence.nestedActions, 1.0f);
    auto& spawn = Nest<RecordingAction>(sequence.nestedActions, "Spawn");

    runner.Run(sequence);
    RunSeconds(5.0);

    EXPECT_THAT(Times(spawn), ElementsAre(Near(1.0), Near(2.0), Near(3.0)));
    EXPECT_TRUE(runner.ended);
    // The routine ends in the frame of the last spawn, with no extra frame added after the final
    // pass.
    EXPECT_NEAR(runner.endTime, 3.0, 1e-4);
}

TEST_F(CompositeTest, ChildrenGetTheTriggersRootTargetAndDataWithTheCompositeAsOrigin) {
    auto& root = scene.CreateObject("Root");
    auto& target = scene.CreateObject("Target");
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "parallel" : "sequence");
        // The cast gives both branches a common pointer type; without it the conditional
        // expression does not compile, since neither concrete class converts to the other.
        CompositeAction* composite = parallel ? static_cast<CompositeAction*>(&Make<ParallelAction>("Composite"))
                                              : &Make<SequentialAction>("Composite");
        auto& child = Nest<RecordingAction>(composite->nestedActions, "Child");

        // The runner passes its own object as origin, so the check on `origin` below shows that
        // the composite replaces it while root, target and data go through unchanged.
        runner.Run(*composite, &root, &target, ContactData({1, 2, 3}, {0, 1, 0}));

        // No frame has run yet: a routine runs at once up to its first wait, so the child has
        // already fired when Run returns.
        ASSERT_THAT(child.fired, SizeIs(1));
        const Fired& fired = child.fired[0];
        EXPECT_EQ(fired.root, &root);
        EXPECT_EQ(fired.origin, &composite->Owner());
        EXPECT_EQ(fired.target, &target);
        EXPECT_EQ(VectorAt(fired.extraData, 0), glm::vec3(1, 2, 3));
        EXPECT_EQ(VectorAt(fired.extraData, 1), glm::vec3(0, 1, 0));
        // ContactData carries two vectors, so asking for a third yields nullopt.
        EXPECT_EQ(VectorAt(fired.extraData, 2), std::nullopt);
    }
}

TEST_F(CompositeTest, EndlessSequenceRunsUntilItsObjectIsDeactivated) {
    auto& sequence = Make<SequentialAction>("Sequence");
    // A negative Loops makes the sequence repeat without end.
    sequence.parameters.Loops = -1;
    Delay(sequence.nestedActions, 0.5f);
    auto& spawn = Nest<RecordingAction>(sequence.nestedActions, "Spawn");

    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunSeconds(3.0);
    // Passes of 0.5 s over 3 s give six spawns, the last of them at the very end of the run.
    EXPECT_THAT(spawn.fired, SizeIs(6));

    sequence.Owner().SetActive(false);
    RunSeconds(3.0);
    EXPECT_THAT(spawn.fired, SizeIs(6));
    // Besides the spawn count standing still, the routine itself must be gone and not merely
    // paused, or it would pile up in the scene.
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(CompositeTest, ParallelPassEndsWithItsLongestChild) {
    // [delay 1 s, delay 3 s] with Loops 1: two passes of three seconds.
    auto& parallel = Make<ParallelAction>("Parallel");
    parallel.parameters.Loops = 1;
    Delay(parallel.nestedActions, 1.0f);
    Delay(parallel.nestedActions, 3.0f);

    runner.Run(parallel);
    // The two passes take 6 s, the longer child deciding each one. The checks at 5.9 s and 6.1 s
    // bracket that end; running the children one after another would take 8 s.
    RunSeconds(5.9);
    EXPECT_FALSE(runner.ended);
    RunSeconds(0.2);
    EXPECT_TRUE(runner.ended);
    // The tolerance comes to 0.05 s, which covers one late frame for each of the two passes.
    EXPECT_NEAR(runner.endTime, 6.0, 2.5 * Frame);  // each pass ends in the frame after its last child
}

TEST_F(CompositeTest, ParallelChildrenStartTogetherInArrayOrder) {
    auto& parallel = Make<ParallelAction>("Parallel");
    std::vector<RecordingAction*> children;
    // The longest child comes first, so children run one after another would leave the later ones
    // without a record when the loop below looks.
    for (int frames : {3, 1, 2}) {
        children.push_back(&Nest<RecordingAction>(parallel.nestedActions, "Child"));
        children.back()->frames = frames;
    }
    runner.Run(parallel);
    for (const RecordingAction* child : children) {
        ASSERT_THAT(child->fired, SizeIs(1));
        // Run has returned without a frame passing, so the children must have fired in the current
        // frame.
        EXPECT_EQ(child->fired[0].frame, engine::Time::FrameCount());
    }
    RunFrames(3);
    EXPECT_FALSE(runner.ended);  // the three-frame child ended this frame; the pass sees it next
    RunFrames(1);
    EXPECT_TRUE(runner.ended);
}

TEST_F(CompositeTest, ParallelTriggerFiresEachChildOnceWhateverItsLoops) {
    auto& parallel = Make<ParallelAction>("Parallel");
    // Awaited through TriggerAsync, 5 would mean six passes; Trigger on a parallel must fire each
    // child once all the same.
    parallel.parameters.Loops = 5;
    auto& a = Nest<RecordingAction>(parallel.nestedActions, "A");
    auto& b = Nest<RecordingAction>(parallel.nestedActions, "B");

    parallel.Trigger(nullptr, nullptr, nullptr, {});
    RunSeconds(1.0);

    ASSERT_THAT(a.fired, SizeIs(1));
    ASSERT_THAT(b.fired, SizeIs(1));
    EXPECT_EQ(a.fired[0].origin, &parallel.Owner());
}

TEST_F(CompositeTest, TriggeringAgainRunsASecondRoutineBesideTheFirst) {
    auto& sequence = Make<SequentialAction>("Sequence");
    Delay(sequence.nestedActions, 1.0f);
    auto& spawn = Nest<RecordingAction>(sequence.nestedActions, "Spawn");

    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunSeconds(0.5);
    // The second trigger comes in the middle of the first one's delay. A restart would leave only
    // the spawn at 1.5 s, and ignoring the trigger only the one at 1.0 s; both must appear.
    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunSeconds(2.0);

    EXPECT_THAT(Times(spawn), ElementsAre(Near(1.0), Near(1.5)));
}

// Endless composites whose passes make no wait: each pass waits a frame, so frames go on.
TEST_F(CompositeTest, EndlessPassThatMadeNoWaitWaitsAFrame) {
    // Three ways for a pass to finish without waiting: children that end at once, a look-at with
    // no angle left to turn, and no children at all.
    enum class Child { Instant, AlreadyAimed, None };
    struct Case {
        const char* name;
        bool parallel;
        Child child;
    };
    for (const Case& c : {Case{"sequence of instant actions", false, Child::Instant},
                          Case{"parallel of instant actions", true, Child::Instant},
                          Case{"sequence of an aimed look-at", false, Child::AlreadyAimed},
                          Case{"parallel of an aimed look-at", true, Child::AlreadyAimed},
                          Case{"empty sequence", false, Child::None}, Case{"empty parallel", true, Child::None}}) {
        SCOPED_TRACE(c.name);
        CompositeAction* composite = c.parallel ? static_cast<CompositeAction*>(&Make<ParallelAction>("Endless"))
                                                : &Make<SequentialAction>("Endless");
        // Loops is reached through the concrete class, since each composite has its own
        // `parameters`.
        if (c.parallel)
            static_cast<ParallelAction*>(composite)->parameters.Loops = -1;
        else
            static_cast<SequentialAction*>(composite)->parameters.Loops = -1;
        RecordingAction* counter = nullptr;
        if (c.child == Child::Instant) {
            counter = &Nest<RecordingAction>(composite->nestedActions, "Damage");
            Nest<RecordingAction>(composite->nestedActions, "Spawn");
        } else if (c.child == Child::AlreadyAimed) {
            auto& look = Nest<LookAtTargetAction>(composite->nestedActions, "Look");
            // A speed makes this a timed turn, so it ends at once only because it is already
            // aimed.
            look.parameters.RotateSpeed = 90.0f;
            counter = &Nest<RecordingAction>(composite->nestedActions, "Count");
        }
        // The composite's object serves as root, sits at the origin and faces +z, so a point at z
        // = 10 is dead ahead.
        auto& facing = scene.CreateObject("Ahead");
        facing.GetTransform().SetPosition({0, 0, 10});

        auto& waiter = Make<Runner>("Waiter");
        waiter.Run(*composite, &composite->Owner(), &facing);  // would never return unmended
        RunFrames(10);

        // The empty composites have nothing to count; for them, getting past RunFrames is the
        // proof that the pass waited.
        if (counter) {
            EXPECT_THAT(counter->fired, SizeIs(11));  // the trigger's frame, then one a frame
        }
        EXPECT_EQ(composite->Owner().GetTransform().Forward(), glm::vec3(0, 0, 1));
        // The composite is endless, so it is stopped here; otherwise it would go on running
        // through the cases that follow.
        waiter.Owner().SetActive(false);
        composite->Owner().SetActive(false);
    }
}

// The frame of waiting applies to counted loops as well: Loops 2 fires in the trigger's frame and
// in each of the next two. The five frames leave room for a wrong fourth firing to show.
TEST_F(CompositeTest, FinitePassesThatMadeNoWaitAreSpreadOverFrames) {
    auto& sequence = Make<SequentialAction>("Sequence");
    sequence.parameters.Loops = 2;
    auto& damage = Nest<RecordingAction>(sequence.nestedActions, "Damage");

    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunFrames(5);

    ASSERT_THAT(damage.fired, SizeIs(3));
    EXPECT_EQ(damage.fired[1].frame, damage.fired[0].frame + 1);
    EXPECT_EQ(damage.fired[2].frame, damage.fired[0].frame + 2);
}

TEST_F(CompositeTest, ChildDestroyedWhileItRunsIsLeftAndSkippedAfterwards) {
    auto& sequence = Make<SequentialAction>("Sequence");
    sequence.parameters.Loops = -1;
    DelayAction& delay = Delay(sequence.nestedActions, 1.0f);
    auto& spawn = Nest<RecordingAction>(sequence.nestedActions, "Spawn");

    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunSeconds(0.5);
    // At 0.5 s the sequence is halfway through waiting on this child, so the reference goes empty
    // while its routine is still being awaited.
    scene.Destroy(delay.Owner());
    RunSeconds(1.0);

    // The delay's wait ran on under the sequence; from then on each pass is the spawn alone,
    // the first straight after the pass that waited, then one a frame.
    ASSERT_GE(spawn.fired.size(), 3u);
    EXPECT_NEAR(spawn.fired[0].time, 1.0, 1e-4);
    // The pass that ended at 1.0 s had waited, so the next one starts in the same frame. That one
    // made no wait, so the third has to come a frame later.
    EXPECT_EQ(spawn.fired[1].frame, spawn.fired[0].frame);
    EXPECT_EQ(spawn.fired[2].frame, spawn.fired[0].frame + 1);
}

TEST_F(CompositeTest, CompositeDestroyedWhileItRunsUnderAnotherOwnerStops) {
    // The sequence runs under the parallel's component; destroying the sequence's object must
    // not let its routine touch the freed action.
    auto& parallel = Make<ParallelAction>("Parallel");
    auto& sequence = Nest<SequentialAction>(parallel.nestedActions, "Sequence");
    Delay(sequence.nestedActions, 1.0f);
    auto& spawn = Nest<RecordingAction>(sequence.nestedActions, "Spawn");

    runner.Run(parallel);
    RunSeconds(0.5);
    // The delay is a separate object and survives, so its wait can still finish and hand control
    // back to the sequence's routine. That routine must then stop before it reaches the spawn.
    scene.Destroy(sequence.Owner());
    RunSeconds(1.0);

    EXPECT_THAT(spawn.fired, SizeIs(0));
    // The parallel must count the lost child as finished, or the runner would wait on it for ever.
    EXPECT_TRUE(runner.ended);
}

TEST_F(CompositeTest, ParallelOnAnInactiveObjectRunsNoneOfItsChildren) {
    auto& sequence = Make<SequentialAction>("Sequence");
    // The endless sequence comes back to the inactive parallel in every pass, one a frame, so an
    // error logged on each visit would repeat five times or more.
    sequence.parameters.Loops = -1;
    auto& parallel = Nest<ParallelAction>(sequence.nestedActions, "Parallel");
    auto& spawn = Nest<RecordingAction>(parallel.nestedActions, "Spawn");
    parallel.Owner().SetActive(false);

    engine::LogCapture log;
    sequence.Trigger(nullptr, nullptr, nullptr, {});
    RunFrames(5);

    EXPECT_THAT(spawn.fired, SizeIs(0));
    EXPECT_THAT(log.Errors(), SizeIs(0));  // no "routine not started" line every frame
}

}  // namespace
}  // namespace hazards::test
