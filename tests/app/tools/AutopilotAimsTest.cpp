// The autopilot's reading of a flight: how long the car stays up (its gravity, the updrafts it
// passes), and how many turns to spin in that time so that it lands on its wheels.
#include <cmath>

#include <gtest/gtest.h>

#include "app/tools/AutopilotAims.h"
#include "race/EffectsZone.h"
#include "tests/race/CarTestKit.h"

namespace app {
namespace {

TEST(AutopilotStunt, HoldsForTheWholeTurnsTheFlightHasRoomForAndLetsGoWhenTheLastIsRound) {
    struct Case {
        const char* name;
        float turns, airTime;
        bool hold;
    };
    const Case cases[] = {
        {"not started, under a turn of air: no spin", 0.0f, 0.95f, false},
        {"not started, a turn of air: spin", 0.0f, 1.2f, true},
        {"a turn and a half done, half a second left: on to two", 1.5f, 0.6f, true},
        {"two done, a second left: on to three", 2.0f, 1.1f, true},
        {"two done, less than a turn left: let go", 2.0f, 0.8f, false},
        {"just past two, the third does not fit: let go", 2.01f, 0.5f, false},
        {"mid-turn, the rest fits: finish it", 0.6f, 0.5f, true},
        {"mid-turn, the rest does not fit: no use letting go", 0.6f, 0.2f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldForTurns(c.turns, c.airTime), c.hold) << c.name;
    // Spun frame by frame as the game does (a turn a second while held), it comes down on a
    // whole turn: within the landing's window, and with two turns or more.
    for (const float air : {1.3f, 2.2f, 2.6f, 3.6f}) {
        float turns = 0.0f, left = air;
        const float dt = 1.0f / 60.0f;
        for (; left > 0.0f; left -= dt)
            if (HoldForTurns(turns, left)) turns += dt;
        const float f = turns - std::trunc(turns);
        EXPECT_TRUE(f <= 0.15f || f >= 0.85f) << air << " s of air: " << turns << " turns";
        EXPECT_GE(std::round(turns), std::floor(air - 0.1f)) << air;
    }
}

class AutopilotFlight : public race::test::CarTest {};

TEST_F(AutopilotFlight, TheFlightIsSteppedUnderTheCarsGravityAndTheUpdraftsToTheGround) {
    MakeGround(400.0f);
    race::CarController& car = MakeCar({0.0f, 20.0f, 0.0f});
    Begin();
    car.body()->SetVelocity({0.0f, 10.0f, 30.0f});
    // 20 m up, climbing at 10 m/s, falling at 30 m/s²: down after (10 + √1300) / 30 s.
    EXPECT_NEAR(PredictAirTime(car), (10.0f + std::sqrt(1300.0f)) / 30.0f, 0.05f);
    // Over an updraft of 18 m/s² the fall is 12 m/s²: (10 + √580) / 12 s.
    engine::SceneObject& updraft = MakeBox("Updraft", {0.0f, 20.0f, 50.0f}, {40.0f, 60.0f, 120.0f}, 0, true);
    auto* zone = updraft.AddComponent<race::EffectsZone>();
    zone->zoneForce = {0.0f, 18.0f, 0.0f};
    zone->forceRelation = race::ForceRelation::Global;
    Run(1);
    car.Owner().GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    car.body()->SetVelocity({0.0f, 10.0f, 30.0f});
    EXPECT_NEAR(PredictAirTime(car), (10.0f + std::sqrt(580.0f)) / 12.0f, 0.05f);
    // Nothing below within the limit: the limit.
    car.Owner().GetTransform().SetPosition({500.0f, 20.0f, 0.0f});
    EXPECT_EQ(PredictAirTime(car, 4.0f), 4.0f);
}

}  // namespace
}  // namespace app
