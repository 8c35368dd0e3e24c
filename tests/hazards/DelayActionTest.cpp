// The delay: fixed or drawn, in game or real time.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "hazards/DelayAction.h"
#include "tests/hazards/ActionTestKit.h"

namespace hazards::test {
namespace {

class DelayTest : public ActionTest {};

TEST_F(DelayTest, WaitsInGameOrRealTime) {
    struct Case {
        const char* name;
        DelayActionParameters parameters;
        float timeScale;
        // Measured on the unscaled clock: a 1 s game delay at time scale 0.5 takes 2 s here, a
        // real-time one still 1 s.
        double realSeconds;  // until it ends
    };
    auto delay = [](float seconds, bool realTime) {
        DelayActionParameters p;
        p.Delay = seconds;
        p.RealTime = realTime;
        return p;
    };
    for (const Case& c : {Case{"game time", delay(1.0f, false), 1.0f, 1.0},
                          Case{"game time in slow motion", delay(1.0f, false), 0.5f, 2.0},
                          Case{"real time in slow motion", delay(1.0f, true), 0.5f, 1.0},
                          Case{"zero waits a frame", delay(0.0f, true), 0.5f, Frame},
                          Case{"negative waits a frame", delay(-1.0f, false), 1.0f, Frame}}) {
        SCOPED_TRACE(c.name);
        // The scale is global, so each case sets its own instead of inheriting the one before.
        engine::Time::SetTimeScale(c.timeScale);
        auto& action = Make<DelayAction>("Delay");
        action.parameters = c.parameters;
        auto& waiter = Make<Runner>("Waiter");
        const double start = engine::Time::UnscaledTime();

        waiter.Run(action);
        // Checked before a frame has run, so even a zero or negative delay must not end at once.
        EXPECT_FALSE(waiter.ended);
        while (!waiter.ended && engine::Time::UnscaledTime() - start < 10.0) RunFrames(1);

        // The loop gives up after 10 s, so a delay that never ends fails here and does not hang
        // the test.
        EXPECT_NEAR(engine::Time::UnscaledTime() - start, c.realSeconds, 1e-4);
    }
}

TEST_F(DelayTest, DrawnDelayMakesOneDrawFromTheSharedGenerator) {
    engine::Random::Shared().Seed(42);
    engine::Random expected(42);
    auto& action = Make<DelayAction>("Delay");
    action.parameters.Random = true;
    action.parameters.Delay = 9.0f;  // not used when drawing
    // Equal bounds fix the result at 2 s whatever number is drawn: still waiting after 99 frames,
    // done after the hundredth.
    action.parameters.DelayMin = 2.0f;
    action.parameters.DelayMax = 2.0f;

    runner.Run(action);
    RunSeconds(1.98);
    EXPECT_FALSE(runner.ended);
    RunFrames(1);
    EXPECT_TRUE(runner.ended);

    // Both generators began from the same seed. Skipping one value here makes them agree only if
    // the action drew exactly once; no draw or two would leave them out of step.
    expected.NextUInt();  // the one draw
    EXPECT_EQ(engine::Random::Shared().NextUInt(), expected.NextUInt());
}

}  // namespace
}  // namespace hazards::test
