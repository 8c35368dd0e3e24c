/*
 * Keeps the look on screen in step with the chunk under the player's car. LookHere goes from the
 * car's z to a chunk, to the set holding it, to that set's look; LateUpdate compares the answer
 * with target and starts a blend when it differs. Apply records what it publishes in shown, so a
 * blend interrupted halfway continues from the colours on screen.
 */
#include "race/CourseLook.h"

#include "engine/core/Time.h"
#include "race/GameController.h"
#include "race/Progression.h"
#include "toolkit/EventsSystemInterface.h"
#include "toolkit/Modules.h"

namespace race {

void CourseLook::Start() {
    if (toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem()) {
        events->AddAction(toolkit::EventsIds::ReadyToDrive, engine::Handler::Of<&CourseLook::OnReady>(this));
        subscribed = true;
    }
    // ReadyToDrive may have fired before this object subscribed, so a grid already waiting is
    // caught up with here.
    if (const GameController* controller = toolkit::Modules::Get<GameController>(); controller && controller->readyToDrive)
        OnReady();
}

void CourseLook::OnDestroy() {
    if (!subscribed) return;
    if (toolkit::EventsSystemInterface* events = toolkit::Modules::EventsSystem())
        events->RemoveAction(toolkit::EventsIds::ReadyToDrive, engine::Handler::Of<&CourseLook::OnReady>(this));
}

const screens::SceneLook* CourseLook::LookHere() const {
    const GameController* controller = toolkit::Modules::Get<GameController>();
    const CarController* player = controller ? controller->PlayerCarController() : nullptr;
    const level::LevelGenerator* generator = controller ? controller->levelGenerator.Get() : nullptr;
    if (!player || !generator) return nullptr;
    const float z = player->GetTransform().Position().z;
    // The main course's last chunk whose joint the car has reached (the start chunk before any).
    const engine::ObjectTemplate* here = nullptr;
    for (const level::PlacedChunk& chunk : generator->Chunks()) {
        if (!chunk.OnMainCourse()) continue;
        // The last match in the list wins: with joints at z 100 and 200, a car at 150 is on the
        // chunk joined at 100. A chunk without atExit matches at any z.
        if (!chunk.atExit || z >= chunk.joint.z) here = chunk.source;
    }
    const int32_t levelNumber = StoredLevelNumber();
    for (const level::LevelChunksSet* set : controller->sets)
        if (set && set->Holds(here)) return set->LookFor(levelNumber);
    return nullptr;
}

void CourseLook::Apply(const screens::LookValues& look) {
    shown = look;
    look.Publish();
    // An alpha of zero leaves the camera's colour as it was.
    if (engine::Camera* c = camera.Get(); c && look.SkyColor.a > 0.0f) c->backgroundColor = look.SkyColor;
}

void CourseLook::OnReady() {
    target = LookHere();
    progress = 1.0f;
    if (target) Apply(target->values);
}

void CourseLook::LateUpdate() {
    const screens::SceneLook* here = LookHere();
    // Where no look is found, the last target stays and a blend under way runs on.
    if (here && here != target) {
        from = shown;
        target = here;
        progress = 0.0f;
    }
    if (!target || progress >= 1.0f) return;
    // At 1.5 s a frame of 0.03 s adds 0.02; a duration of zero finishes at once instead of
    // dividing by zero.
    progress = blendSeconds > 0.0f ? progress + engine::Time::UnscaledDeltaTime() / blendSeconds : 1.0f;
    Apply(screens::LookValues::Blend(from, target->values, progress));
}

}  // namespace race
