// Test kit for the race: the car kit's scene plus the modules the race talks to — the real
// storage and event bus over an in-memory data folder (which also takes "analytics.jsonl"),
// and a recorder of the events the race raises.
#pragma once

#include <memory>

#include "engine/core/Analytics.h"
#include "engine/core/DataDirectory.h"
#include "race/GameController.h"
#include "race/GameOverDetector.h"
#include "race/PlayerCar.h"
#include "tests/race/CarTestKit.h"
#include "toolkit/EventsSystem.h"
#include "toolkit/Storage.h"

namespace race::test {

// Counts GameOver and LevelWon raises.
class EventRecorder : public engine::Component {
public:
    void Start() override {
        auto* events = toolkit::Modules::EventsSystem();
        events->AddAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&EventRecorder::OnGameOver>(this));
        events->AddAction(toolkit::EventsIds::LevelWon, engine::Handler::Of<&EventRecorder::OnLevelWon>(this));
    }
    void OnGameOver() { ++gameOvers; }
    void OnLevelWon() { ++wins; }
    int gameOvers = 0;
    int wins = 0;
};

class RaceTest : public CarTest {
protected:
    RaceTest() {
        engine::SetCurrentDataDirectory(&files);
        storage = toolkit::Modules::Install<toolkit::StorageInterface>(std::make_unique<toolkit::Storage>(files));
        events = toolkit::Modules::Install<toolkit::EventsSystemInterface>(std::make_unique<toolkit::EventsSystem>());
        recorder = scene.CreateObject("Recorder").AddComponent<EventRecorder>();
        controller = scene.CreateObject("Race").AddComponent<GameController>();
        toolkit::Modules::Register<GameController>(controller);
    }
    ~RaceTest() override { engine::SetCurrentDataDirectory(nullptr); }

    // The player's car as the race controller makes it: driver, detector, ranked.
    CarController& MakePlayer(const glm::vec3& position = {0.0f, 0.0f, 0.0f}) {
        CarController& car = MakeCar(position);
        player = car.Owner().AddComponent<PlayerCar>();
        player->SetCarController(&car);
        detector = car.Owner().AddComponent<GameOverDetector>();
        controller->playerCar = &car;
        controller->sortedCars.emplace_back(&car);
        return car;
    }
    engine::SceneObject& Volume(const char* tag) {
        engine::SceneObject& volume = scene.CreateObject(tag);
        volume.SetTag(tag);
        return volume;
    }
    std::vector<engine::AnalyticsEvent> Analytics() const { return engine::Analytics::Read(files).events; }

    engine::MemoryDataDirectory files;
    toolkit::StorageInterface* storage = nullptr;
    toolkit::EventsSystemInterface* events = nullptr;
    EventRecorder* recorder = nullptr;
    GameController* controller = nullptr;
    PlayerCar* player = nullptr;
    GameOverDetector* detector = nullptr;
};

}  // namespace race::test
