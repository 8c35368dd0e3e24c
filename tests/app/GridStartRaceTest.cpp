// The start of a race on the real scene and content: a player who touches to start and then
// drives straight on, or steers a little in the first second, touches nobody; and the race
// display's place agrees with the labels above the cars on the grid, at the first level and
// after every restart, whatever frame the restart lands on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "race/GameController.h"
#include "tests/app/GameSceneSuite.h"
#include "tests/support/TemporaryFolder.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

using toolkit::EventsIds;
using toolkit::Modules;

class GridStartRace : public testing::GameSceneSuite {
protected:
    void SetUp() override {
        GameSceneSuite::SetUp();
        if (HasFatalFailure()) return;
        Run(1);
    }
    void Finger(engine::PlatformEventType type, glm::vec2 topLeftPixels) {
        engine::PlatformEvent event;
        event.type = type;
        event.position = topLeftPixels;
        pending.push_back(event);
    }
    race::GameController& Race() { return *Modules::Get<race::GameController>(); }
    // Level `level`'s grid, set up as Retry and Next level do; `frames` later the race starts.
    void StartLevel(int32_t level, int frames) {
        Modules::Storage()->SetValue(toolkit::StorageIds::CurrentLevelNumber, level);
        Modules::EventsSystem()->InvokeEvent(EventsIds::StartLevel);
        Run(frames);
    }
    std::string Pill() { return root->Find("Screens/Hud/Place/Text")->GetComponent<engine::Label>()->Text(); }
    std::string LabelOf(const race::CarController& car) { return car.carPositionLabel.Get()->Text(); }
    // The cars knocked out, by name: out of the race with their drive stopped (an opponent
    // fallen into a net is out as well, but drives on: no knock-out).
    std::vector<std::string> KnockedOut() {
        std::vector<std::string> names;
        for (const auto& car : Race().Opponents())
            if (car && car->DNF() && !car->Enabled()) names.push_back(car->Owner().Name());
        if (Race().PlayerCarController()->DNF()) names.push_back("the player");
        return names;
    }
    // Runs until `seconds` of the race have passed or someone is knocked out; what was said.
    std::string RaceFor(double seconds) {
        const double start = engine::Time::ScaledTime();
        while (engine::Time::ScaledTime() - start < seconds) {
            Run(1);
            if (const std::vector<std::string> out = KnockedOut(); !out.empty())
                return out.front() + " knocked out " + std::to_string(engine::Time::ScaledTime() - start) + " s in";
        }
        return {};
    }

};

TEST_F(GridStartRace, TwentyStartsDrivenStraightOnKnockNobodyOutInTheFirstThreeSeconds) {
    for (int32_t level = 1; level <= 20; ++level) {
        StartLevel(level, level % 3 + 1);
        Modules::EventsSystem()->InvokeEvent(EventsIds::StartRace);  // as the first touch does
        EXPECT_EQ(RaceFor(3.0), "") << "level " << level;
    }
}

TEST_F(GridStartRace, ASmallSteerInTheFirstSecondTouchesNobody) {
    // A finger down on the road, drawn 40 pixels aside over the first second (a stick of 0.22),
    // then lifted: the car drifts two metres or so off its lane.
    for (int32_t level = 1; level <= 10; ++level) {
        StartLevel(level, 2);
        const float side = level % 2 == 0 ? 1.0f : -1.0f;
        Finger(engine::PlatformEventType::TouchDown, {270.0f, 700.0f});
        for (int frame = 1; frame <= 60; ++frame) {
            Run(1);
            Finger(engine::PlatformEventType::TouchMove, {270.0f + side * 40.0f * static_cast<float>(frame) / 60.0f, 700.0f});
        }
        Finger(engine::PlatformEventType::TouchUp, {270.0f + side * 40.0f, 700.0f});
        EXPECT_EQ(RaceFor(1.0), "") << "level " << level << ", steered " << (side > 0 ? "right" : "left");
    }
}

TEST_F(GridStartRace, ThePlaceOnTheGridIsTheLastAtEveryStartAndMatchesTheLabels) {
    const size_t field = Race().SortedCars().size();
    const std::string last = std::to_string(field) + "th";
    EXPECT_EQ(Pill(), last);
    EXPECT_EQ(LabelOf(*Race().PlayerCarController()), last);
    // A race under way, then a restart (Retry) and the next level, on frames of every phase
    // of the physics step: the player starts last again, in the pill and above the car, and
    // the field is ranked in grid order, front row first, every time.
    for (int restart = 0; restart < 4; ++restart) {
        Modules::EventsSystem()->InvokeEvent(EventsIds::StartRace);
        Run(120 + restart);
        StartLevel(1 + restart / 2, 1);
        EXPECT_EQ(Pill(), last) << "restart " << restart;
        EXPECT_EQ(LabelOf(*Race().PlayerCarController()), last) << "restart " << restart;
        const auto& opponents = Race().Opponents();
        ASSERT_EQ(opponents.size() + 1, field);
        for (size_t slot = 0; slot < opponents.size(); ++slot)
            EXPECT_EQ(LabelOf(*opponents[slot]), race::GameController::RankLabel(slot)) << "restart " << restart;
    }
}

}  // namespace
}  // namespace app
