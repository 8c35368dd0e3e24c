/*
 * Takes a race from the grid to its end: it creates the player's car once, rebuilds the course and
 * the opponents for each level, and ranks the cars every frame. Start subscribes to the race
 * events and fires StartLevel itself; StartLevel fills the grid and raises readyToDrive, Update
 * turns a touch into StartRace, and StartRace releases the cars. The list cars holds opponents
 * only, while sortedCars holds the player too and loses each car that is knocked out.
 */
#include "race/GameController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/Tools.h"
#include "race/AICar.h"
#include "race/CarModels.h"
#include "race/GameOverDetector.h"
#include "race/ModelLayer.h"
#include "race/OpponentCarKiller.h"
#include "race/PlayerCar.h"
#include "race/PlayerPosition.h"
#include "race/Progression.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/InputInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace race {
void GameController::Reflect(engine::Reflector& r) {
    r.Field("carControllerTemplate", carControllerTemplate);
    r.Field("levelGenerator", levelGenerator);
    r.Field("cameraController", cameraController);
    r.Field("levelProgress", levelProgress);
    r.Field("course", course);
    r.Field("sets", sets);
    r.Field("primaryChunksCount", primaryChunksCount);
    r.Field("crownMarker", crownMarker);
    r.Field("opponentDrive", opponentDrive);
}

void GameController::RecursiveLayerChange(engine::SceneObject& go, int layer, std::string_view except) {
    // The race:: prefix picks the free function; without it the name would find this member, which
    // would call itself without end.
    race::RecursiveLayerChange(go, layer, except);
}

std::string GameController::RankLabel(size_t index) {
    switch (index) {
        // The leader gets an empty label, as UpdateCrownAndPositions puts the crown on that car;
        // index 3 gives "4th".
        case 0: return {};
        case 1: return "2nd";
        case 2: return "3rd";
        default: return std::to_string(index + 1) + "th";
    }
}

void GameController::Start() {
    // Registered before StartLevel is fired below, because handlers of the ReadyToDrive it raises,
    // such as CourseLook's, look this controller up.
    toolkit::Modules::Register<GameController>(this);
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.AddAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&GameController::StartLevel>(this));
    events.AddAction(toolkit::EventsIds::StartRace, engine::Handler::Of<&GameController::StartRace>(this));
    events.AddAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&GameController::GameOver>(this));
    subscribed = true;
    // A course, when one is given, replaces the sets and chunk count authored on this component.
    if (course) {
        sets = course->sets;
        primaryChunksCount = course->primaryChunksCount;
    }
    sortedCars.reserve(16);
    CarController* car = carControllerTemplate.Instantiate();
    if (!car) {
        engine::Log::Error(DisplayText() + ": carControllerTemplate names no car; there is no race");
        return;
    }
    playerCar = car;
    engine::SceneObject& carObject = car->Owner();
    carObject.SetName("Player");
    carObject.AddComponent<PlayerCar>()->SetCarController(car);
    carObject.AddComponent<GameOverDetector>();
    carObject.AddComponent<OpponentCarKiller>();
    if (CameraController* camera = cameraController.Get()) camera->SetFollow(car->body());
    if (LevelProgress* progress = levelProgress.Get()) progress->SetPlayer(&carObject);
    // Fired only once playerCar is set, since StartLevel puts that car on the last grid slot and
    // leaves the slot empty without it.
    toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::StartLevel);
    if (PlayerPosition* display = toolkit::Modules::Get<PlayerPosition>()) display->SetPlayerCar(car);
}

void GameController::OnDestroy() {
    // A controller destroyed before its Start ran has no handlers to take off.
    if (!subscribed) return;
    toolkit::EventsSystemInterface& events = toolkit::Modules::EventsOrNone();
    events.RemoveAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&GameController::StartLevel>(this));
    events.RemoveAction(toolkit::EventsIds::StartRace, engine::Handler::Of<&GameController::StartRace>(this));
    events.RemoveAction(toolkit::EventsIds::GameOver, engine::Handler::Of<&GameController::GameOver>(this));
}

void GameController::ClearCars() {
    // Destroys the opponents only. The player's car is not in this list and lives on into the next
    // level, but it does leave sortedCars, so StartLevel has to add it again.
    for (const engine::Ref<CarController>& car : cars)
        if (CarController* c = car.Get()) GetScene().Destroy(c->Owner());
    cars.clear();
    sortedCars.clear();
}

void GameController::StartLevel() {
    // A race starts from the same state wherever it comes in a run: the clock's step grid,
    // the physics and (below) the new objects' first frame begin with the level, so a replay
    // of it in a fresh process plays it again exactly.
    engine::Time::MarkLevelLoaded();
    tally = RaceTally{};
    racing = false;
    ++setUps;
    if (auto* physics = GetScene().GetSystem<engine::PhysicsWorld>()) physics->StartAfresh();
    ClearCars();
    result = {};
    // Holds the cars until StartRace lets them go; CarSounds reads the same flag to tell racing
    // from waiting.
    CarController::HoldAll(true);
    level::LevelGenerator* generator = levelGenerator.Get();
    if (generator) generator->Generate(sets, StoredLevelNumber(), primaryChunksCount, false, 0.0f);
    // Comes after Generate, so handlers find the new chunks; the opponents are created only
    // further down.
    toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::ReadyToDrive);
    readyToDrive = true;

    const std::vector<engine::Ref<engine::SceneObject>> grid =
        generator ? generator->GetStartPositions() : std::vector<engine::Ref<engine::SceneObject>>{};
    const std::vector<int32_t> order = level::Tools::GetRandomizedIndices(ModelCount, 5);
    const int32_t n = static_cast<int32_t>(grid.size());
    const int32_t levelNumber = StoredLevelNumber();
    // The curve is read at the level number, and one without keys leaves the opponents'
    // acceleration unchanged.
    const float drive = opponentDrive.Keys().empty() ? 1.0f : opponentDrive.Evaluate(static_cast<float>(levelNumber));
    for (int32_t i = 0; i < n; ++i) {
        const engine::SceneObject* slot = grid[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        const glm::vec3 position = slot->GetTransform().Position();
        // The last slot is the player's: with six slots, indices 0 to 4 become opponents and 5 the
        // player.
        if (i < n - 1) {
            CarController* car = carControllerTemplate.Instantiate();
            if (!car) continue;
            car->Owner().SetName("Opponent " + std::to_string(i + 1));
            car->GetTransform().SetPosition(position);
            cars.emplace_back(car);
            sortedCars.emplace_back(car);
            // Each opponent is a fresh instance, so the factor applies once and does not compound
            // from level to level.
            car->acceleration *= drive;
            // Standing still on its slot: no launch speed, which the physics could carry the car
            // along by before its own first step holds it, by as many steps as the frame had.
            car->Owner().AddComponent<AICar>()->SetCarController(car, n - i);
            car->Owner().AddComponent<GameOverDetector>();
            // The remainder wraps round, so a grid with more opponents than entries in order
            // repeats models instead of reading past the end.
            PutOnModel(*car, order[static_cast<size_t>(i) % order.size()]);
            continue;
        }
        CarController* player = playerCar.Get();
        if (!player) continue;
        // Unlike the opponents, this car is reused between levels, so it has to be reset before it
        // goes back on the grid.
        player->Reset();
        player->GetTransform().SetPosition(position);
        PutOnModel(*player, toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::SelectedCar, toolkit::StorageIds::Car01));
        // Follows PutOnModel, because it is the model just put on that has to change layer.
        MovePlayerModelToItsLayer(*player);
        sortedCars.emplace_back(player);
        if (CarVisuals* visuals = player->CarVisualsController()) visuals->SetTurbo(false);
    }
    if (PlayerPosition* display = toolkit::Modules::Get<PlayerPosition>()) display->SetOpponents(&cars);
    // The course and the opponents begin now, not at the next frame's starts: set up from a
    // tap or from the first frame's Start alike (the grid's launch is wiped at their first step).
    if (generator) GetScene().StartNow(generator->Owner());
    for (const engine::Ref<CarController>& car : cars)
        if (CarController* c = car.Get()) GetScene().StartNow(c->Owner());
}

void GameController::StartRace() {
    TrackProgression(engine::ProgressionStatus::Start, 0);
    // Lowered so that Update stops turning touches into further StartRace events.
    readyToDrive = false;
    racing = true;
    // Scaled time, so the race clock stands still while the time scale is zero.
    startedAt = engine::Time::ScaledTime();
    CarController::HoldAll(false);
}

double GameController::RaceSeconds() const { return racing ? engine::Time::ScaledTime() - startedAt : 0.0; }

// Gives null before the race starts and once the player's detector reports the end, so callers
// must check the result and nothing is tallied outside the race.
RaceTally* CurrentTally() {
    GameController* controller = toolkit::Modules::Get<GameController>();
    if (!controller || !controller->racing) return nullptr;
    const CarController* player = controller->PlayerCarController();
    const auto* detector = player ? player->Owner().GetComponent<GameOverDetector>() : nullptr;
    return detector && detector->IsOver() ? nullptr : &controller->tally;
}

double CurrentRaceSeconds() {
    const GameController* controller = toolkit::Modules::Get<GameController>();
    return controller ? controller->RaceSeconds() : 0.0;
}

void GameController::GameOver() {
    for (const engine::Ref<CarController>& car : cars)
        if (CarController* c = car.Get())
            if (CarVisuals* visuals = c->CarVisualsController()) visuals->DisableParticles();
    // The player's car is not in cars, so its effects are stopped separately.
    if (CarController* player = playerCar.Get())
        if (CarVisuals* visuals = player->CarVisualsController()) visuals->DisableParticles();
}

// Counts from 1, and gives -1 while the player is not ranked, as after a knock-out has taken the
// car out of sortedCars.
int32_t GameController::GetPlayerPosition() const {
    for (size_t i = 0; i < sortedCars.size(); ++i)
        if (sortedCars[i] == playerCar) return static_cast<int32_t>(i) + 1;
    return -1;
}

void GameController::SortPositions() {
    // The index moves on only past a car that stays: erasing at 2 shifts the car from 3 into 2,
    // and it must be looked at next.
    for (size_t i = 0; i < sortedCars.size();) {
        CarController* car = sortedCars[i].Get();
        if (car && !car->DNF()) {
            ++i;
            continue;
        }
        // Labelled here because the car leaves the list, so the ranking in UpdateCrownAndPositions
        // no longer reaches it.
        if (car) car->SetCarPosition("DNF");
        sortedCars.erase(sortedCars.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Leader first. Cars level with each other keep the order they had (at the start, the
    // grid's): an unstable sort would shuffle a row of the grid anew every frame.
    std::stable_sort(sortedCars.begin(), sortedCars.end(),
                     [](const engine::Ref<CarController>& a, const engine::Ref<CarController>& b) {
                         // Both references can be followed because the loop above erased the empty
                         // ones. A larger z is further ahead, so a car at 120 comes before one at
                         // 95.
                         return a->GetTransform().Position().z > b->GetTransform().Position().z;
                     });
}

void GameController::UpdateCrownAndPositions() {
    SortPositions();
    // With every car out there is no front() to take, and the crown stays where it was.
    if (sortedCars.empty()) return;
    if (engine::SceneObject* crown = crownMarker.Get())
        if (const engine::SceneObject* spot = sortedCars.front()->CrownPosition())
            crown->GetTransform().SetPositionAndRotation(spot->GetTransform().Position(), spot->GetTransform().Rotation());
    for (size_t k = 0; k < sortedCars.size(); ++k) sortedCars[k]->SetCarPosition(RankLabel(k));
}

void GameController::Update() {
    // Drops cars that have gone or been knocked out since the last sort, so positions asked for
    // after this point in the frame leave them out.
    SortPositions();
    // Read every frame, so a finger already on the joystick when the grid is set is no start.
    const bool joystickPressed = startSteering.JoystickPressed();
    if (!readyToDrive) return;
    // A touch that lands on the joystick is the UI's, not the touch input's: it counts too.
    const toolkit::InputInterface* input = toolkit::Modules::Input();
    // Raised as an event instead of a direct call, so other subscribers hear of the start as well
    // as this controller's own handler.
    if ((input && input->Touched()) || joystickPressed) toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::StartRace);
}

// Ranks again after the frame's updates, so the crown and labels follow where the cars ended up.
void GameController::LateUpdate() { UpdateCrownAndPositions(); }

}  // namespace race
