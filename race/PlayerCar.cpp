/*
 * Drives the player's car: each frame the steering sample and a boost drawn from course progress
 * go to the controller given by SetCarController. Gates passed on the way store a multiplier. Kill
 * switches this driver off and starts a routine that slows the car, then ends the race unless the
 * detector says it is already over. Restart, run on StartLevel, undoes all of this, so a race can
 * begin from any state the last one left.
 */
#include "race/PlayerCar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "parameters_editor/UIConfigurator.h"
#include "race/CarCollectionInterface.h"
#include "race/CarModels.h"
#include "race/GameOverDetector.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"
#include "toolkit/StorageValues.h"

namespace race {
namespace {

// 0 stands for no gate passed; the gates store 1 to 5.
void SetMultiplier(int32_t value) {
    toolkit::Modules::StorageOrNone().SetValue(toolkit::StorageIds::Multiplier, value);
}

}  // namespace

// May come before or after Start: before it, Start hands the car to the tuning panel; after it,
// this call does. A null car is accepted and leaves Update idle.
void PlayerCar::SetCarController(CarController* cc) {
    carController = cc;
    if (cc) cc->DisableAISeparator();
    progress = toolkit::Modules::Get<LevelProgress>();
    const std::string name = cc ? cc->Owner().Name() : std::string("null");
    engine::Log::Info("Set Car Controller: " + name + " " + name + " Progress: " + (progress ? "True" : "False"));
    if (subscribed) HandToTuningPanel();  // a new car for a driver already running
}

void PlayerCar::Start() {
    toolkit::Modules::Register<PlayerCar>(this);
    toolkit::Modules::Register<hazards::PlayerCarInterface>(this);
    toolkit::Modules::StorageOrNone().AddOnValueChangedAction(toolkit::StorageIds::SelectedCar, engine::Handler::Of<&PlayerCar::CarSelected>(this));
    toolkit::Modules::EventsOrNone().AddAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&PlayerCar::Restart>(this));
    // Tells OnDestroy that there are handlers to remove, and SetCarController that Start has run.
    subscribed = true;
    HandToTuningPanel();
}

void PlayerCar::OnDestroy() {
    if (!subscribed) return;
    toolkit::Modules::StorageOrNone().RemoveOnValueChangedAction(toolkit::StorageIds::SelectedCar,
                                            engine::Handler::Of<&PlayerCar::CarSelected>(this));
    toolkit::Modules::EventsOrNone().RemoveAction(toolkit::EventsIds::StartLevel, engine::Handler::Of<&PlayerCar::Restart>(this));
}

void PlayerCar::HandToTuningPanel() {
    parameters_editor::UIConfigurator* panel = parameters_editor::UIConfigurator::Instance();
    CarController* car = carController.Get();
    // The panel is given a callback that raises StartLevel, so using it sets the level up again
    // and also runs Restart here.
    if (!panel || !car) return;
    // The tuned values, stored or authored, take hold on this car now.
    panel->Tune(*car, [] { toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::StartLevel); });
}

void PlayerCar::Update() {
    CarController* car = carController.Get();
    if (!car) return;
    const SteeringSample sample = steering.Read();
    car->SetControls(sample.stick);
    car->SetManualRotationActive(sample.held);
    // A running boost routine writes its own value after this, in the routines phase.
    if (const LevelProgress* bar = progress.Get()) car->SetBoost(BoostAt(bar->GetProgress()));
}

void PlayerCar::OnTriggerEnter(engine::Collider& other) {
    // The last gate passed counts; gates do not add up.
    static constexpr const char* Gates[] = {"x1", "x2", "x3", "x4", "x5"};
    // The tag at index n − 1 stores n: "x3" sits at index 2 and stores 3. Other tags leave the
    // stored value alone.
    for (int32_t n = 1; n <= 5; ++n)
        if (other.Owner().CompareTag(Gates[n - 1])) SetMultiplier(n);
}

void PlayerCar::Restart() {
    CarController* car = carController.Get();
    // What a knock-out or a boost of the last race left behind goes first: a knock-out still
    // counting down would end the new race, and a boost would carry over its drive.
    StopKnockOut();
    SetMultiplier(0);
    if (!car) return;
    car->Revive();
    // Kill switched the driver off; without this the car would take no steering after a knock-out.
    SetEnabled(true);
}

void PlayerCar::CarSelected() {
    CarController* car = carController.Get();
    const auto* collection = toolkit::Modules::Get<CarCollectionInterface>();
    toolkit::StorageInterface* storage = toolkit::Modules::Storage();
    if (!car || !collection || !storage) return;
    const std::string selected = storage->GetValue(toolkit::StorageIds::SelectedCar, std::string());
    for (const engine::TemplateRef<CarVisuals>& model : collection->GetCarsList()) {
        const CarVisuals* defaults = model.Defaults();
        if (defaults && selected == toolkit::StorageValues::GetValue(defaults->CarStorageId())) {
            // The model goes on first, since the layer change has to reach the objects of the new
            // model.
            PutOnModel(*car, model);
            MovePlayerModelToItsLayer(*car);
        }
    }
}

void PlayerCar::Kill() {
    CarController* car = carController.Get();
    // A further hit during a knock-out is ignored, so the countdown does not start over.
    if (!car || knockingOut) return;
    car->KnockOut(1.0f);
    // With the driver off, Update sends no steering or progress boost while the routine slows the
    // car.
    SetEnabled(false);
    knockOut = StartRoutine(KnockOut(KnockOutSeconds));
}

engine::Routine PlayerCar::KnockOut(float duration) {
    knockingOut = true;
    float timer = 0.0f;
    CarController* car = carController.Get();
    engine::PhysicsBody* body = car ? car->body() : nullptr;
    // Taken once, so the slowing is linear: from x = 10 over 2 seconds, 0.5 seconds in gives 7.5.
    // The min stops a long last frame from reversing the car, and y is read afresh each frame to
    // keep the fall.
    const glm::vec3 start = body ? body->Velocity() : glm::vec3(0.0f);
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // Coasts to a horizontal stop while it falls freely.
        const glm::vec3 w = start + (glm::vec3(0.0f) - start) * std::min(timer / duration, 1.0f);
        if (CarController* c = carController.Get())
            if (engine::PhysicsBody* b = c->body()) b->SetVelocity({w.x, b->Velocity().y, w.z});
        co_await engine::NextFrame{};
    }
    // Cleared before the event below, so that a Restart set off by it does not stop this routine
    // while it is still executing.
    knockingOut = false;
    knockOut = {};
    if (CarController* c = carController.Get()) c->StopTumbling();
    // A "GameOver" or "Finish" volume met while tumbling may have ended the race already;
    // it ends once.
    const GameOverDetector* detector = Owner().GetComponent<GameOverDetector>();
    if (!detector || !detector->IsOver()) {
        GameOverDetector::EndRace(RaceEnding::Crashed);
        toolkit::Modules::EventsOrNone().InvokeEvent(toolkit::EventsIds::GameOver);
    }
    // A crash also gives up the gate passed before it.
    SetMultiplier(0);
}

// Also runs when no knock-out is under way, so each restart sets the model upright. A routine
// stopped midway never reaches its own StopTumbling, which is why the call is repeated here.
void PlayerCar::StopKnockOut() {
    if (knockingOut) StopRoutine(knockOut);
    knockingOut = false;
    knockOut = {};
    CarController* car = carController.Get();
    engine::SceneObject* model = car ? car->CarVisuals() : nullptr;
    if (!model) return;
    car->StopTumbling();
    model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace race
