/*
 * Checks when routines started through a component run, wait, nest and end. Each test starts
 * routines, advances the scene by whole frames and compares the journal with the expected entries.
 * Most entries carry the frame number, so they pin the frame of a resume as well as the order.
 * Every test gets a new journal and scene, and the frame count is expected to begin at 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// One frame of this length fills exactly one physics step; ten of them make 0.2 seconds, so each
// lasts 0.02.
constexpr float Step = Time::DefaultFixedStep;

// Owns routines and writes what they do, tagged with the frame they did it in.
struct Runner : Component {
    Journal* journal = nullptr;
    void Note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(Time::FrameCount()));
    }

    // Calling this only creates the routine. The body begins inside StartRoutine, so a refused
    // start leaves no "begin" entry.
    Routine Frames(int count) {
        Note("begin");
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Note("frame");
        }
        // Reached in the same resume as the last "frame" entry, since no wait lies between them.
        Note("end");
    }
    Routine Seconds(float seconds) {
        co_await WaitSeconds{seconds};
        Note("scaled");
    }
    Routine RealSeconds(float seconds) {
        co_await WaitRealSeconds{seconds};
        Note("real");
    }
    Routine Physics() {
        co_await NextPhysicsStep{};
        Note(Time::InFixedStep() ? "step" : "not-in-step");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await NextFrame{};
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Inner();
        Note("outer-after-inner");
        co_await NextFrame{};
        Note("outer-end");
    }
    Routine Instant() {
        Note("instant");
        co_return;
    }
    Routine OuterOfInstant() {
        co_await Instant();
        Note("continued");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the scene
    Scene scene;
    Runner* runner = nullptr;

    void SetUp() override {
        runner = scene.CreateObject("Runner").AddComponent<Runner>();
        runner->journal = &journal;
    }
    void Frames(int count, float dt = Step) {
        for (int i = 0; i < count; ++i) scene.RunFrame(dt);
    }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitThenOneFramePerNextFrame) {
    runner->StartRoutine(runner->Frames(2));
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("begin@0", "frame@1", "frame@2", "end@2"));
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnALaterFrame) {
    Frames(1);
    runner->StartRoutine(runner->Seconds(0.0f));
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("scaled@2"));
}

TEST_F(RoutineTest, ScaledWaitsPauseWithTimeScaleAndRealWaitsDoNot) {
    runner->StartRoutine(runner->Seconds(0.1f));
    runner->StartRoutine(runner->RealSeconds(0.1f));
    // The real wait fills its 0.1 seconds in five frames of 0.02 whatever the scale. The scaled
    // one gains nothing in frames 1 to 10 and needs frames 11 to 15.
    Time::SetTimeScale(0.0f);
    Frames(10);  // 0.2 real seconds, no scaled time
    EXPECT_THAT(journal, ElementsAre("real@5"));
    Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_THAT(journal, ElementsAre("real@5", "scaled@15"));
}

TEST_F(RoutineTest, PhysicsWaitResumesInsideTheNextStep) {
    runner->StartRoutine(runner->Physics());
    Frames(1, 0.01f);  // no step this frame
    EXPECT_TRUE(journal.empty());
    // 0.01 + 0.01 fills the 0.02 step, so the wait ends inside the physics part of frame 2.
    Frames(1, 0.01f);
    EXPECT_THAT(journal, ElementsAre("step@2"));
}

TEST_F(RoutineTest, NestedRoutineRunsUnderTheSameOwnerAndResumesTheParent) {
    runner->StartRoutine(runner->Outer());
    // The parent goes on in the very frame its inner routine ends, frame 1, and its own wait then
    // takes it to frame 2. The third frame adds nothing.
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("outer-begin@0", "inner-begin@0", "inner-end@1",
                                     "outer-after-inner@1", "outer-end@2"));
    journal.clear();
    // Neither routine reaches a wait, so both entries are written before StartRoutine returns,
    // with the count still at 3.
    runner->StartRoutine(runner->OuterOfInstant());
    EXPECT_THAT(journal, ElementsAre("instant@3", "continued@3"));
}

TEST_F(RoutineTest, StopOneOrAllEndsThemWithoutResuming) {
    const RoutineId first = runner->StartRoutine(runner->Frames(5));
    runner->StartRoutine(runner->Seconds(0.05f));
    runner->StopRoutine(first);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    // Only 0.02 of the 0.05 seconds have passed, so the second routine is still waiting and would
    // write "scaled" in the next ten frames if it survived.
    runner->StopAllRoutines();
    Frames(10);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, EndsWithItsObjectNotWithTheComponent) {
    runner->StartRoutine(runner->Frames(10));
    runner->SetEnabled(false);  // disabling alone keeps it going
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("begin@0", "frame@1", "frame@2"));

    SceneObject& parent = scene.CreateObject("Parent");
    runner->Owner().SetParent(&parent);
    parent.SetActive(false);  // deactivated through its parent
    // Reactivating does not bring the ended routine back, so the journal stays at three entries.
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);

    // The component is still disabled, but its object is active, so the start succeeds. It adds
    // begin@4 and frame@5, and the object is gone before another frame could add a sixth entry.
    runner->StartRoutine(runner->Frames(10));
    scene.Destroy(parent);  // takes effect at the end of the frame, after routines ran
    Frames(2);
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RefusesToStartOnAnInactiveObject) {
    LogCapture log;
    runner->Owner().SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(runner->Frames(1)));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RoutineTest, ResumeOrderIsStartOrder) {
    for (int i = 0; i < 3; ++i) runner->StartRoutine(runner->Frames(1));
    journal.clear();
    Frames(1);
    // Each routine runs on to its end before the next one resumes, so the entries come in pairs.
    EXPECT_THAT(journal, ElementsAre("frame@1", "end@1", "frame@1", "end@1", "frame@1", "end@1"));
}

TEST_F(RoutineTest, AnErrorInsideARoutineReachesTheFrame) {
    runner->StartRoutine(runner->Throws());
    // The exception leaves through RunFrame, and the routine that threw must no longer be counted
    // as running.
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

struct SelfStopper : Component {
    int resumes = 0;
    Routine Run() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
            // A coroutine may be destroyed only while suspended, so its state has to last until
            // the loop comes round to the next co_await. It is never resumed from there, which
            // leaves resumes at 1.
            Owner().SetActive(false);  // ends this very routine while it runs
        }
    }
};

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto* stopper = scene.CreateObject("Stopper").AddComponent<SelfStopper>();
    stopper->StartRoutine(stopper->Run());
    Frames(3);
    EXPECT_EQ(stopper->resumes, 1);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
