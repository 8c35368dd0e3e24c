// The race's rules: places and their labels, the ranking and the crown, the opponents' boost
// and probes, the player's knock-out, and how a race ends (events, stored level, analytics).
#include <gtest/gtest.h>

#include "race/AICar.h"
#include "race/PlayerPosition.h"
#include "race/Progression.h"
#include "race/RandomRotator.h"
#include "tests/race/RaceTestKit.h"

namespace race::test {
namespace {

// PlaceText counts places from 1 while RankLabel counts from 0, so each case passes place - 1 to
// the second. The leader's rank label is empty, since the crown marks that car.
TEST(RaceLabels, PlacesAndRanksReadAsTheDisplayShowsThem) {
    struct Case {
        int32_t place;
        const char* text;
        const char* rank;  // the label above the car at that place
    };
    for (const Case& c : {Case{1, "1st", ""}, Case{2, "2nd", "2nd"}, Case{3, "3rd", "3rd"}, Case{4, "4th", "4th"},
                          Case{11, "11th", "11th"}, Case{12, "12th", "12th"}, Case{21, "21th", "21th"}}) {
        EXPECT_EQ(PlayerPosition::PlaceText(c.place), c.text);
        EXPECT_EQ(GameController::RankLabel(static_cast<size_t>(c.place - 1)), c.rank);
    }
    // The level number is padded with zeros to at least three digits, and a longer number keeps
    // all its digits: 7 gives 007, 1234 stays 1234.
    EXPECT_EQ(ProgressionName(7), "Level007");
    EXPECT_EQ(ProgressionName(12), "Level012");
    EXPECT_EQ(ProgressionName(1234), "Level1234");
}

TEST(RaceBoost, OpponentsStartAheadAndFadeWhileThePlayerGainsTowardsTheFinish) {
    struct Case {
        float progress;
        int32_t index;
        float boost;
    };
    // The opponents' boost falls in two straight pieces: from 1.05 to 1 over the first half, then
    // more steeply to 0.6 at the finish, so a progress of 0.75 gives 0.8. Past 1 it stays at 0.6.
    // Two different indices at 0.75 must agree.
    for (const Case& c : {Case{0.0f, 5, 1.05f}, Case{0.25f, 5, 1.025f}, Case{0.5f, 5, 1.0f}, Case{0.75f, 2, 0.8f},
                          Case{0.75f, 11, 0.8f}, Case{1.0f, 5, 0.6f}, Case{1.5f, 5, 0.6f}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_NEAR(AICar::BoostAt(c.progress, c.index), c.boost, 1e-5f);
    }
    // Both values fit 1 + progress / 3: 0.6 gives 1.2 and the finish gives 4/3.
    EXPECT_NEAR(PlayerCar::BoostAt(0.6f), 1.2f, 1e-6f);
    EXPECT_NEAR(PlayerCar::BoostAt(1.0f), 4.0f / 3.0f, 1e-6f);
}

TEST(RaceProbes, TheStickTurnsAwayFromTheNearerObstacleAndStraightensOnTheGround) {
    struct Case {
        float right, left;  // hit distances, −1 for none
        bool grounded;
        float x, expected;
        float road = 0.0f;  // the stick that heads for the road ahead
    };
    // The most the stick may move in one call of Steer.
    const float s = 0.1f;
    // The nearer hit pushes the stick one step to the other side, and a tie leaves it alone. The
    // -1 for no hit must not be taken as a very near obstacle. With no hits on the ground the
    // stick moves one step towards the road value and stops there without overshooting: 0.35
    // becomes 0.25, but 0.05 becomes 0. In the air with no hits it stays as it is, whatever the
    // road value.
    for (const Case& c : {Case{20, 30, true, 0.0f, -s}, Case{30, 20, true, 0.0f, s}, Case{25, 25, true, 0.3f, 0.3f},
                          Case{20, -1, true, 0.0f, -s}, Case{-1, 20, true, 0.0f, s}, Case{-1, -1, true, 0.35f, 0.25f},
                          Case{-1, -1, true, 0.05f, 0.0f}, Case{-1, -1, false, 0.35f, 0.35f},
                          Case{20, -1, true, -2.0f, -2.0f - s},  // unbounded while the obstacle stays
                          Case{-1, -1, true, 0.0f, s, 0.5f}, Case{-1, -1, false, 0.0f, 0.0f, 0.5f},
                          Case{20, 30, true, 0.0f, -s, 0.5f}}) {  // an obstacle counts before the road
        EXPECT_NEAR(AICar::Steer(c.x, c.right, c.left, c.grounded, s, c.road), c.expected, 1e-6f);
    }
}

TEST_F(RaceTest, TheProbesSeeABlockOnTheObstacleLayerOnly) {
    MakeGround();
    CarController& car = MakeCar({0.0f, 0.0f, 0.0f});
    auto* ai = car.Owner().AddComponent<AICar>();
    ai->SetCarController(&car, 3);
    // Even the shortest probe allowed here, 35, reaches the block, whose centre is 20 ahead.
    EXPECT_GE(ai->obstacleAvoidanceDistance, 35.0f);
    EXPECT_LE(ai->obstacleAvoidanceDistance, 50.0f);
    MakeBox("Block", {3.0f, 1.0f, 20.0f}, {2.0f, 2.0f, 2.0f}, 9);   // in the right probe's way
    // It mirrors the block on the left. If its layer counted, both probes would hit at the same
    // distance and the tie would leave the stick at 0, so the check below would fail.
    MakeBox("Wall", {-3.0f, 1.0f, 20.0f}, {2.0f, 2.0f, 2.0f}, 0);  // not an obstacle
    Begin();
    // Five frames of 0.02 s at this speed cover about 2 units, so both boxes are still ahead when
    // the stick is read.
    car.body()->SetVelocity({0.0f, 0.0f, 20.0f});
    Run(5);
    EXPECT_LT(ai->controls.x, 0.0f);  // steers left, away from the block
}

// The cars are listed in the order z = 10, 30, 20, so a correct ranking has to reorder them. The
// player's car is the last one, which makes its place 3.
TEST_F(RaceTest, RankingByZLabelsTheCarsAndCrownsTheLeader) {
    engine::SceneObject& crown = scene.CreateObject("Crown");
    controller->crownMarker = &crown;
    CarController& a = MakeCar({0, 0, 10});
    CarController& b = MakeCar({0, 0, 30});
    CarController& c = MakeCar({0, 0, 20});
    for (CarController* car : {&a, &b, &c}) {
        // A child of the car, left at the car's own position, so the crown is expected exactly at
        // the leader's coordinates.
        car->crownPosition = &scene.CreateObject("CrownPosition", &car->Owner());
        car->carPositionLabel = scene.CreateObject("Label", &car->Owner()).AddComponent<engine::WorldLabel>();
        controller->sortedCars.emplace_back(car);
    }
    controller->playerCar = &a;
    // This one call sorts the cars as well as moving the crown and writing the labels; the test
    // does not call SortPositions first.
    controller->UpdateCrownAndPositions();
    ASSERT_EQ(controller->SortedCars().size(), 3u);
    EXPECT_EQ(controller->SortedCars()[0].Get(), &b);
    EXPECT_EQ(controller->SortedCars()[1].Get(), &c);
    EXPECT_EQ(controller->SortedCars()[2].Get(), &a);
    EXPECT_EQ(b.carPositionLabel->Text(), "");
    EXPECT_EQ(c.carPositionLabel->Text(), "2nd");
    EXPECT_EQ(a.carPositionLabel->Text(), "3rd");
    EXPECT_EQ(crown.GetTransform().Position(), glm::vec3(0, 0, 30));
    EXPECT_EQ(controller->GetPlayerPosition(), 3);

    // Knocked out: "DNF" once, out of the ranking; those behind move up.
    c.DropOut();
    controller->UpdateCrownAndPositions();
    EXPECT_EQ(c.carPositionLabel->Text(), "DNF");
    EXPECT_EQ(a.carPositionLabel->Text(), "2nd");
    EXPECT_EQ(controller->GetPlayerPosition(), 2);
    a.DropOut();
    // Sorting alone is enough to refresh the player's place: once the player has dropped out it
    // reads -1, not the last place.
    controller->SortPositions();
    EXPECT_EQ(controller->GetPlayerPosition(), -1);
}

TEST_F(RaceTest, CarsLevelWithEachOtherKeepTheirOrderFrameAfterFrame) {
    // A grid: a row of four side by side, one car ahead, one behind.
    std::vector<CarController*> row;
    for (float x : {-5.25f, -1.75f, 1.75f, 5.25f}) row.push_back(&MakeCar({x, 0, 17}));
    CarController& behind = MakeCar({0, 0, 10});
    CarController& ahead = MakeCar({0, 0, 24});
    // The list starts with the rearmost car first, so the first sort has real work to do, while
    // the four cars at z = 17 must come out in the order they went in. Repeating the sort would
    // expose ties that swap places from one frame to the next, which would make the labels
    // flicker.
    for (CarController* car : {&behind, row[0], row[1], row[2], row[3], &ahead}) controller->sortedCars.emplace_back(car);
    for (int frame = 0; frame < 5; ++frame) {
        controller->SortPositions();
        const std::vector<CarController*> expected{&ahead, row[0], row[1], row[2], row[3], &behind};
        ASSERT_EQ(controller->SortedCars().size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(controller->SortedCars()[k].Get(), expected[k]) << "frame " << frame << ", place " << k + 1;
    }
}

TEST_F(RaceTest, ThePlayersPlaceCountsOnlyOpponentsStillRacingStrictlyAhead) {
    engine::SceneObject& display = scene.CreateObject("Position");
    auto* position = display.AddComponent<PlayerPosition>();
    position->label = display.AddComponent<engine::Label>();
    CarController& me = MakeCar({0, 0, 50});
    CarController& level = MakeCar({3, 0, 50});
    CarController& ahead = MakeCar({0, 0, 60});
    CarController& out = MakeCar({0, 0, 70});
    CarController& behind = MakeCar({0, 0, 40});
    out.DropOut();
    // Of these four only the car at 60 counts: the one at 50 is level, the one at 70 is out and
    // the one at 40 is behind. One car ahead makes the player second.
    std::vector<engine::Ref<CarController>> opponents{&level, &ahead, &out, &behind};
    position->SetPlayerCar(&me);
    position->SetOpponents(&opponents);
    Run(1);
    EXPECT_EQ(position->GetPlayerPosition(), 2);
    EXPECT_EQ(position->label->Text(), "2nd");
}

TEST_F(RaceTest, TheFinishInFirstPlaceAdvancesTheLevelAndReportsTheNextOne) {
    MakePlayer();
    // One frame lets the recorder's Start run, so that it is listening before the finish raises
    // its event.
    Run(1);
    storage->SetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{4});
    detector->TagCheck(Volume("Finish"));
    EXPECT_EQ(storage->GetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{0}), 5);
    EXPECT_EQ(recorder->wins, 1);
    EXPECT_EQ(recorder->gameOvers, 0);
    EXPECT_TRUE(CarController::AllHeld());
    detector->TagCheck(Volume("Finish"));  // over: ignored
    detector->TagCheck(Volume("GameOver"));
    const auto log = Analytics();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, engine::ProgressionStatus::Complete);
    // The report carries the level number after the advance, 4 + 1, and the score is the finishing
    // place.
    EXPECT_EQ(log[0].progression, "Level005");
    EXPECT_EQ(log[0].score, 1);
}

// The win's coins are paid by a listener of LevelWon (the car collection). A power cut keeps
// only what reached the disk: while the win is being paid the save on disk must still be the
// one before the race, and afterwards it holds the next level and the coins together.
class WinPayer : public engine::Component {
public:
    void Start() override {
        toolkit::Modules::EventsSystem()->AddAction(toolkit::EventsIds::LevelWon, engine::Handler::Of<&WinPayer::Pay>(this));
    }
    void Pay() {
        toolkit::StorageInterface* storage = toolkit::Modules::Storage();
        // The disk is read before the coins are added, so the snapshot shows only what the finish
        // itself has written by the time LevelWon is raised.
        onDiskWhilePaying = *files->Read("default");
        storage->SetValue(toolkit::StorageIds::Coins, storage->GetValue(toolkit::StorageIds::Coins, 0) + 10);
    }
    // Borrowed from the test and dereferenced in Pay, so it must be set before a win can be
    // raised.
    engine::MemoryDataDirectory* files = nullptr;
    std::string onDiskWhilePaying;
};

TEST_F(RaceTest, AWinLandsOnDiskInOneWriteWithWhatItPays) {
    MakePlayer();
    WinPayer* payer = scene.CreateObject("Payer").AddComponent<WinPayer>();
    payer->files = &files;
    Run(1);
    storage->SetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{6});
    storage->SetValue(toolkit::StorageIds::Coins, int32_t{40});
    // Taken after both values are set, so it is the save as it stands just before the finish. Had
    // the new level been written before LevelWon was raised, the snapshot taken in Pay would
    // differ from this.
    const std::string before = *files.Read("default");
    detector->TagCheck(Volume("Finish"));
    EXPECT_EQ(payer->onDiskWhilePaying, before);
    // Level 6 + 1 and coins 40 + 10, both in the one file and stored as text.
    EXPECT_EQ(*files.Read("default"), R"({"CurrentLevelNumber":"7","Coins":"50"})");
}

TEST_F(RaceTest, LosingAtTheFinishReportsThePlaceAndFallingReports999) {
    struct Case {
        const char* tag;
        int32_t score;
    };
    for (const Case& c : {Case{"Finish", 3}, Case{"GameOver", 999}}) {
        SCOPED_TRACE(c.tag);
        // The log file outlives a pass of the loop, so it is removed to let each case expect
        // exactly one event.
        files.Delete(engine::Analytics::FileName);
        // Cars of the previous case stay in the scene; clearing the ranking keeps them from
        // counting towards this case's place.
        controller->sortedCars.clear();
        CarController& me = MakePlayer({0, 0, 0});
        auto* position = scene.CreateObject("Position").AddComponent<PlayerPosition>();
        position->Initialize();
        std::vector<engine::Ref<CarController>> opponents{&MakeCar({0, 0, 10}), &MakeCar({0, 0, 20})};
        for (auto& o : opponents) controller->sortedCars.push_back(o);
        position->SetPlayerCar(&me);
        position->SetOpponents(&opponents);
        storage->SetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{7});
        const int before = recorder->gameOvers;
        Run(1);
        // Brings the controller's place up to date before the volume is touched. With opponents at
        // 10 and 20 the player at 0 is third, which is the score for a lost finish; a fall reports
        // 999 whatever the place.
        controller->SortPositions();
        detector->TagCheck(Volume(c.tag));
        EXPECT_EQ(recorder->gameOvers, before + 1);
        EXPECT_EQ(storage->GetValue(toolkit::StorageIds::CurrentLevelNumber, int32_t{0}), 7);
        const auto log = Analytics();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].status, engine::ProgressionStatus::Fail);
        // A loss leaves the stored level alone, so the report names the level just played, not the
        // next one.
        EXPECT_EQ(log[0].progression, "Level007");
        EXPECT_EQ(log[0].score, c.score);
        // Starts a new race before the next case, because a race that is over ignores further
        // volumes.
        events->InvokeEvent(toolkit::EventsIds::StartLevel);
    }
}

TEST_F(RaceTest, AnOpponentInAGameOverVolumeOnlyDropsOut) {
    CarController& car = MakeCar();
    auto* ai = car.Owner().AddComponent<AICar>();
    ai->SetCarController(&car, 2);
    auto* opponentDetector = car.Owner().AddComponent<GameOverDetector>();
    opponentDetector->TagCheck(Volume("GameOver"));
    opponentDetector->TagCheck(Volume("Finish"));
    EXPECT_TRUE(car.DNF());
    EXPECT_FALSE(ai->Enabled());
    // Both counters only go up, so a sum of zero means that neither event was raised.
    EXPECT_EQ(recorder->gameOvers + recorder->wins, 0);
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(RaceTest, AKnockOutCoastsToAStopAndEndsTheRaceTwoSecondsLater) {
    MakeGround();
    CarController& car = MakePlayer({0, 5, 0});
    Begin();
    // Set to something other than 0 to show that the end of the race clears it. The read below
    // defaults to -1, which tells a stored 0 from a missing key.
    storage->SetValue(toolkit::StorageIds::Multiplier, int32_t{3});
    car.body()->SetVelocity({10.0f, 0.0f, 30.0f});
    player->Kill();
    EXPECT_TRUE(car.DNF());
    EXPECT_FALSE(car.Enabled());
    ASSERT_NE(car.CarVisuals()->GetComponent<RandomRotator>(), nullptr);
    Run(50);  // one second: half the horizontal speed is gone
    EXPECT_NEAR(car.body()->Velocity().z, 15.0f, 1.0f);
    EXPECT_NEAR(car.body()->Velocity().x, 5.0f, 0.4f);
    EXPECT_EQ(recorder->gameOvers, 0);
    // With the 50 frames above this makes 102 frames, or 2.04 s, just past the two seconds.
    Run(52);
    EXPECT_EQ(recorder->gameOvers, 1);
    EXPECT_EQ(storage->GetValue(toolkit::StorageIds::Multiplier, int32_t{-1}), 0);
    EXPECT_EQ(car.CarVisuals()->GetComponent<RandomRotator>(), nullptr);
    EXPECT_TRUE(Analytics().empty());  // a crashed stunt is not reported
}

TEST_F(RaceTest, ANewLevelWithinTheKnockOutStopsItAndTheBoostsAndUndoesThem) {
    MakeGround();
    CarController& car = MakePlayer({0, 0, 0});
    Begin();
    car.Boost(5.0f, 2.5f);
    Run(5);
    EXPECT_EQ(car.BoostValue(), 2.5f);
    player->Kill();
    Run(30);
    events->InvokeEvent(toolkit::EventsIds::StartLevel);
    EXPECT_FALSE(car.DNF());
    EXPECT_TRUE(car.Enabled());
    EXPECT_TRUE(player->Enabled());
    EXPECT_FALSE(player->KnockedOut());
    Run(150);  // past the knock-out's two seconds and the boost's five
    // 30 + 150 frames are 3.6 s since Kill, so a knock-out still running would have raised
    // GameOver by now.
    EXPECT_EQ(recorder->gameOvers, 0);
    // About 3.7 s have passed since Boost was called with 5 s, so a value back at 1 comes from the
    // new level stopping the boost, not from its running out.
    EXPECT_EQ(car.BoostValue(), 1.0f);
    EXPECT_EQ(car.CarVisuals()->GetComponent<RandomRotator>(), nullptr);
    EXPECT_FALSE(car.body()->UseGravity());
}

TEST_F(RaceTest, AStuntCrashThatFallsIntoAGameOverVolumeEndsTheRaceOnce) {
    MakeGround();
    MakePlayer({0, 5, 0});
    Begin();
    player->Kill();
    Run(20);
    detector->TagCheck(Volume("GameOver"));  // while tumbling
    // 140 frames after Kill are 2.8 s, past the moment when the knock-out would end the race by
    // itself. The single report is the volume's, as a crash alone writes none.
    Run(120);
    EXPECT_EQ(recorder->gameOvers, 1);
    EXPECT_EQ(Analytics().size(), 1u);
}

TEST_F(RaceTest, TheLastMultiplierGatePassedCounts) {
    MakePlayer();
    Run(1);
    // The higher gate comes first on purpose: keeping the largest would give 3 and multiplying
    // would give 6, so only the last gate's value gives 2.
    for (const char* gate : {"x3", "x2"}) {
        engine::SceneObject& volume = Volume(gate);
        player->OnTriggerEnter(*volume.AddComponent<engine::BoxCollider>());
    }
    EXPECT_EQ(storage->GetValue(toolkit::StorageIds::Multiplier, int32_t{0}), 2);
    events->InvokeEvent(toolkit::EventsIds::StartLevel);
    EXPECT_EQ(storage->GetValue(toolkit::StorageIds::Multiplier, int32_t{-1}), 0);
}

}  // namespace
}  // namespace race::test
