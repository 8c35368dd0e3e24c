// GameController: runs a race from end to end; one in the race scene. On its first frame it
// creates the player's car (once, for as long as the scene runs) and wires it to the camera,
// the progress bar and the position display, then raises StartLevel. Every StartLevel clears
// the last opponents, has the generator build the stored level's course, puts a new opponent
// on every start position but the last and the player's car on the last, holds every car and
// waits for a touch (or a joystick press): it raises StartRace. Every frame it ranks the cars
// by how far down the course (+z) they are; after every frame's updates it writes their places
// above them and puts the crown on the leader. The game-over detectors on the cars decide how
// a race ends; on GameOver the controller only stops the cars' exhaust and turbo effects.
//
// Frame moments:
//   first frame        the above; listens to StartLevel, StartRace, GameOver in that order
//   every frame        SortPositions; a touch or joystick press that began while ready to
//                      drive raises StartRace
//   after the updates  UpdateCrownAndPositions
// It owns the opponents' scene objects (made at each level, destroyed at the next) and the
// player's car.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "level/CourseSettings.h"
#include "level/LevelChunksSet.h"
#include "level/LevelGenerator.h"
#include "race/CameraController.h"
#include "race/CarController.h"
#include "race/LevelProgress.h"
#include "race/PlayerSteering.h"
#include "race/RaceEnding.h"
#include "race/RaceTally.h"

namespace race {

class GameController : public engine::Component {
public:
    DOWNRUSH_TYPE(GameController)

    static constexpr int32_t ModelCount = 60;

    // Authored.
    engine::TemplateRef<CarController> carControllerTemplate;
    engine::Ref<level::LevelGenerator> levelGenerator;
    engine::Ref<CameraController> cameraController;
    engine::Ref<LevelProgress> levelProgress;
    // The course the races build; when given, its sets and chunk count stand for the two below.
    const level::CourseSettings* course = nullptr;
    std::vector<const level::LevelChunksSet*> sets;
    int32_t primaryChunksCount = 1;
    engine::Ref<engine::SceneObject> crownMarker;
    // How hard the opponents drive by level number: a factor on their drive acceleration
    // (no keys: 1). Early levels are there to be won, later ones less so.
    engine::AnimationCurve opponentDrive{std::vector<engine::Keyframe>{}};

    // State.
    bool readyToDrive = false;
    std::vector<engine::Ref<CarController>> cars;         // this level's opponents, in grid order
    engine::Ref<CarController> playerCar;
    std::vector<engine::Ref<CarController>> sortedCars;   // every car still racing, leader first
    // What happened in this race (RaceTally.h): emptied at set-up; counting from the start.
    RaceTally tally;
    int32_t setUps = 0;        // levels set up since the scene began
    bool racing = false;       // from the start until the next set-up
    double startedAt = 0.0;    // game time of the start

    void StartLevel();
    void StartRace();
    void GameOver();
    // 1-based place of the player's car among the ranked cars; −1 once it is knocked out.
    int32_t GetPlayerPosition() const;
    void ClearCars();
    void SortPositions();
    void UpdateCrownAndPositions();

    // How the player's race ended (Racing until it does): the detectors write it as they end
    // the race, before the event; StartLevel clears it.
    const RaceResult& Result() const { return result; }
    void EndRace(RaceEnding ending, int32_t place) { result = {ending, place}; }

    CarController* PlayerCarController() const { return playerCar.Get(); }
    // Game seconds since the race started (0 before it).
    double RaceSeconds() const;
    const std::vector<engine::Ref<CarController>>& Opponents() const { return cars; }
    const std::vector<engine::Ref<CarController>>& SortedCars() const { return sortedCars; }

    // Moves a car model's subtree to `layer` (the rule of race/ModelLayer.h).
    static void RecursiveLayerChange(engine::SceneObject& go, int layer, std::string_view except);
    // The label above the car ranked `index` (0 = leader): "", "2nd", "3rd", then k + 1 and "th".
    static std::string RankLabel(size_t index);

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    PlayerSteering startSteering;
    RaceResult result;
    bool subscribed = false;
};

}  // namespace race
