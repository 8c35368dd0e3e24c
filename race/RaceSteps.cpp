/*
 * Turns the course into a sorted list of joint positions and reports each one as the player's car
 * passes it. OnReady rebuilds the list and rewinds the progress for every race, then announces the
 * level; Update walks an index forward through the list. Until OnReady has run the list is empty
 * and Update does nothing.
 */
#include "race/RaceSteps.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "race/GameController.h"
#include "race/Progression.h"
#include "template/GameManagerBase.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace race {

void RaceSteps::Start() {
    if (toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem()) {
        events->AddAction(toolkit::EventsIds::ReadyToDrive, engine::Handler::Of<&RaceSteps::OnReady>(this));
        subscribed = true;
    }
    // The first race may be ready already (its controller started first).
    if (const GameController* controller = toolkit::Modules::Get<GameController>(); controller && controller->readyToDrive)
        OnReady();
}

void RaceSteps::OnDestroy() {
    if (!subscribed) return;
    if (toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem())
        events->RemoveAction(toolkit::EventsIds::ReadyToDrive, engine::Handler::Of<&RaceSteps::OnReady>(this));
}

void RaceSteps::OnReady() {
    // The same component serves race after race, so the joints and the count of the last one go
    // first.
    joints.clear();
    next = 0;
    const GameController* controller = toolkit::Modules::Get<GameController>();
    if (const level::LevelGenerator* generator = controller ? controller->levelGenerator.Get() : nullptr)
        for (const level::PlacedChunk& chunk : generator->Chunks())
            if (chunk.atExit && chunk.OnMainCourse()) joints.push_back(chunk.joint.z);
    // The context is filled before onLevelStart fires, so listeners can read both values. Stored
    // level 1 is written as 0.
    if (game_template::GameManagerBase* manager = game_template::GameManagerBase::Instance()) {
        game_template::GameContextBase& context = manager->Context();
        if (!context.SetValue("CurrentLevel", StoredLevelNumber() - 1) ||
            !context.SetValue("StepsInLevel", static_cast<int32_t>(joints.size())))
            engine::Log::Error(DisplayText() + ": the game context declares no \"CurrentLevel\" or \"StepsInLevel\"");
    }
    onLevelStart.Invoke();
}

void RaceSteps::Update() {
    if (next >= joints.size()) return;
    const GameController* controller = toolkit::Modules::Get<GameController>();
    const CarController* player = controller ? controller->PlayerCarController() : nullptr;
    if (!player) return;
    const float z = player->GetTransform().Position().z;
    // Stops at the first joint not yet reached, which relies on z growing along the list. A car
    // that crosses two joints within one frame fires onStep twice, both times with the place it
    // holds now.
    while (next < joints.size() && z >= joints[next]) {
        // Counted before the event, so a listener that asks StepsPassed already gets this step
        // included.
        ++next;
        const int32_t place = controller->GetPlayerPosition();
        onStep.Invoke(place >= 1 && place <= goodPlaces);
    }
}

}  // namespace race
