// Timed sequences: callbacks at their times in order, scaled or real time, tweens ending on
// exactly 1, and kill — before, from inside a callback, or by the owner going away — after
// which nothing of the sequence runs.
#include "engine/core/TweenSequence.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With this step, a time of t seconds falls on frame t * 60 at time scale 1.
constexpr float FrameTime = 1.0f / 60.0f;

// Has no behaviour of its own; it is just a component that a sequence can belong to.
struct Screen : Component {};

// The time scale is static and outlives a test, so it is put back to 1 on both sides of each one.
class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Time::SetTimeScale(1.0f); }
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(FrameTime);
    }
    // Notes the frame (counted from the sequence's creation) of each call.
    std::function<void()> Note(const std::string& what) {
        // startFrame is read when the callback runs, not when it is made. Calling Start again
        // therefore moves the zero for earlier notes too; tests that start two sequences do so in
        // the same frame.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::FrameCount() - startFrame)); };
    }
    TweenSequence Start() {
        startFrame = Time::FrameCount();
        return TweenSequence::Create(*owner);
    }

    Scene scene;
    // Initialised from scene, so it has to stay declared after it.
    Screen* owner = scene.CreateObject("Screen").AddComponent<Screen>();
    std::vector<std::string> journal;
    int64_t startFrame = 0;
};

TEST_F(TweenSequenceTest, CallbacksRunAtTheirTimesInOrderThenItCompletes) {
    TweenSequence seq = Start();
    // Inserted out of time order on purpose. The two at 1.0 keep the order they were added in, 1.4
    // s falls on frame 84 and 1.8 s on frame 108, where completion follows the last callback in
    // the same frame.
    seq.InsertCallback(1.4f, Note("star 1"))
        .InsertCallback(1.0f, Note("stars"))
        .InsertCallback(1.0f, Note("star 0"))
        .InsertCallback(1.8f, Note("star 2"))
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.8f);
    RunFrames(200);
    EXPECT_THAT(journal, ElementsAre("stars@60", "star 0@60", "star 1@84", "star 2@108", "done@108"));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, ScaledTimeFollowsTheTimeScaleAndUnscaledDoesNot) {
    Time::SetTimeScale(0.5f);
    // At half speed one scaled second takes two real ones, so this runs at frame 120 and the
    // unscaled one at frame 60.
    Start().InsertCallback(1.0f, Note("scaled"));
    Start().SetUnscaledTime(true).InsertCallback(1.0f, Note("real"));
    RunFrames(130);
    EXPECT_THAT(journal, ElementsAre("real@60", "scaled@120"));
    Time::SetTimeScale(0.0f);
    TweenSequence paused = Start();
    paused.InsertCallback(0.1f, Note("paused"));
    // Half a real second passes, well beyond 0.1, yet scaled time stands still and the sequence
    // must neither run nor end.
    RunFrames(30);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenSequenceTest, TweensGetEasedProgressAndEndOnExactlyOne) {
    std::vector<float> values;
    TweenSequence seq = Start();
    seq.Insert(0.5f, 0.5f, [&values](float t) { values.push_back(t); }, Ease::OutQuad);
    // The tween starts at 0.5 s, which is frame 30, so 29 frames must not call it even with 0.
    RunFrames(29);
    EXPECT_THAT(values, IsEmpty());
    RunFrames(40);
    ASSERT_GE(values.size(), 30u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // Compared exactly: users may rely on the last call being 1, which summed frame times would
    // not guarantee.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, AKilledSequenceRunsNothingMore) {
    TweenSequence before = Start();
    before.InsertCallback(0.5f, Note("never")).OnComplete(Note("never done"));
    RunFrames(10);
    before.Kill();
    EXPECT_FALSE(before.IsActive());

    // Killed from its own callback: the callback due in the same frame does not run either.
    TweenSequence inside = Start();
    inside.InsertCallback(0.2f, [&] {
        journal.push_back("first");
        inside.Kill();
        // A second Kill on a dead sequence must do nothing.
        inside.Kill();
    });
    inside.InsertCallback(0.2f, Note("second"));
    inside.InsertCallback(0.4f, Note("third"));
    inside.Insert(0.0f, 1.0f, [&](float) { journal.push_back("tween"); });
    RunFrames(60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first"), 1);
    // Covers both sequences: the first one's callback would have come at frame 30 of its own
    // count, 20 frames into this run, after "first" at frame 12.
    EXPECT_EQ(journal.back(), "first");
    EXPECT_FALSE(inside.IsActive());
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(TweenSequenceTest, ItEndsWithItsOwnersObject) {
    TweenSequence seq = Start();
    seq.InsertCallback(0.5f, Note("never"));
    RunFrames(5);
    // Deactivating the object ends the sequence for good; switching it on again does not resume
    // it.
    owner->Owner().SetActive(false);
    EXPECT_FALSE(seq.IsActive());
    owner->Owner().SetActive(true);
    RunFrames(60);
    EXPECT_THAT(journal, IsEmpty());
    // A handle without a sequence accepts the same calls, chained as well, and ignores them.
    TweenSequence none;
    none.InsertCallback(0.0f, Note("none")).Kill();
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
}  // namespace engine
