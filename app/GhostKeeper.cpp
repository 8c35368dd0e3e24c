/*
 * Records the player's car during a race, keeps a level's fastest finished run in the saves, and
 * moves a translucent copy of the car along it. AfterFrame drives it all: it closes a race that
 * ended, notices a new set-up by the controller's counter, adds samples and places the ghost.
 * `recording` is the run in progress and `best` the one to beat. SetUp clears both and reads the
 * level's file again, and Finished moves the first into the second when it is faster.
 */
#include "app/GhostKeeper.h"

#include <cstdio>

#include "engine/core/DamagedFile.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "level/CourseReport.h"
#include "race/GameController.h"
#include "race/Progression.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace app {
namespace {

GhostPose PoseOf(const engine::SceneObject& object) {
    return {object.GetTransform().Position(), object.GetTransform().Rotation()};
}

// A race lost at the finish still ran to the end, so it counts as a run to keep. With another
// outcome the recording is dropped.
bool Finish(const std::string& outcome) { return outcome == "won" || outcome == "lost at finish"; }

}  // namespace

bool GhostKeeper::Enabled() {
    return toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::Settings_, SettingId, true);
}

engine::SceneObject* GhostKeeper::Shown() const {
    engine::SceneObject* object = car.Get();
    return object && object->ActiveSelf() ? object : nullptr;
}

void GhostKeeper::AfterFrame(const RaceLog& races, bool raceEnded) {
    const race::GameController* controller = toolkit::Modules::Get<race::GameController>();
    if (!controller) return;
    // The ended race is handled before a new set-up, because SetUp throws the recording away. The
    // reset is needed after Finished too: an optional that was moved from still counts as holding
    // a value.
    if (raceEnded && recording) {
        if (Finish(races.Records().back().outcome)) Finished(races.Records().back());
        recording.reset();
    }
    // The counter is compared for a difference, so several set-ups between two calls lead to one
    // SetUp, for the latest state.
    if (controller->setUps != setUpsSeen) {
        setUpsSeen = controller->setUps;
        SetUp(*controller);
    }
    const race::CarController* player = controller->PlayerCarController();
    const double t = controller->RaceSeconds();
    // Sample n belongs to time n * SampleSeconds, so a long frame adds several copies of the
    // current pose to keep the index in step. With 3 poses held and t = 0.52, poses 3, 4 and 5 are
    // added for 0.3, 0.4 and 0.5 s.
    if (recording && player && controller->racing)
        while (static_cast<double>(recording->poses.size()) * Ghost::SampleSeconds <= t &&
               recording->poses.size() < Ghost::MaxSamples)
            recording->poses.push_back(PoseOf(player->Owner()));
    if (engine::SceneObject* ghost = car.Get()) {
        // Asked again on each call, so a change in the settings shows or hides a ghost that is
        // already built.
        const bool shown = Enabled();
        if (ghost->ActiveSelf() != shown) ghost->SetActive(shown);
        if (shown && best) {
            const GhostPose pose = best->At(t);
            ghost->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        }
    }
}

void GhostKeeper::SetUp(const race::GameController& controller) {
    // Everything of the previous race goes before the checks, so an early return leaves no stale
    // ghost. The returns after `recording` is created give up the ghost, but this race is still
    // recorded.
    if (engine::SceneObject* old = car.Get()) scene.Destroy(*old);
    car = {};
    best.reset();
    recording.reset();
    const level::LevelGenerator* generator = controller.levelGenerator.Get();
    if (!generator || !saves) return;
    const int32_t level = race::StoredLevelNumber();
    recording = Ghost{};
    recording->level = level;
    recording->course = level::ReportCourse(*generator).fingerprint;

    const std::string name = Ghost::FileName(level);
    if (!saves->Exists(name)) return;
    std::string error;
    const std::optional<std::string> text = saves->Read(name, &error);
    if (!text) {
        engine::Log::Error("Ghost: " + error + "; this race has no ghost");
        return;
    }
    std::optional<Ghost> read = Ghost::Parse(*text, name, error);
    // A file that parses can still hold another level's run, after being renamed for instance.
    // Parse reports no error then, so the message is made here.
    if (!read || read->level != level) {
        if (read) error = name + ": holds level " + std::to_string(read->level) + "'s ghost";
        // Set aside: the next finished run is then kept, and the damaged file stays for a look.
        engine::SetAsideDamagedFile(*saves, name, &*text, "Ghost: " + error, "this race has no ghost");
        return;
    }
    // The file stays where it is but `best` stays empty, so the next finished run on this level
    // replaces it whatever its time.
    if (read->course != recording->course) {
        engine::Log::Info("Ghost: " + name + " was raced on another course; not shown");
        return;
    }
    best = std::move(read);
    Build(controller);
    char line[160];
    std::snprintf(line, sizeof line, Enabled() ? "Ghost: level %d's best run (%.2f s) races beside you"
                                               : "Ghost: level %d has a best run (%.2f s); ghosts are off in the settings",
                  level, best->seconds);
    engine::Log::Info(line);
}

void GhostKeeper::Finished(const RaceRecord& record) {
    recording->seconds = record.seconds;
    // The pose at the finish is added after the regular samples, so the ghost ends where the run
    // did and not at the last sample before it.
    if (const race::GameController* controller = toolkit::Modules::Get<race::GameController>())
        if (const race::CarController* player = controller->PlayerCarController())
            recording->poses.push_back(PoseOf(player->Owner()));
    // An equal time keeps the older run, and the new one is dropped by the reset in AfterFrame.
    if (best && best->seconds <= recording->seconds) return;
    std::string error;
    // The write has to come before the move below empties `recording`. When it fails, the run
    // still becomes `best` in memory.
    if (!saves->Write(Ghost::FileName(recording->level), recording->Write(), &error))
        engine::Log::Error("Ghost: the best run was not kept: " + error);
    // The next race on the level (a retry) races the new best at once.
    best = std::move(recording);
}

// A see-through copy of what the player's car shows: its meshes (the content's), each part
// where it sits on the car, with its material made translucent.
void GhostKeeper::Build(const race::GameController& controller) {
    // The player's car is the model to copy, and `best` supplies the time on the label, so without
    // either no ghost is built.
    const race::CarController* player = controller.PlayerCarController();
    if (!player || !best) return;
    const engine::SceneObject& source = player->Owner();
    engine::SceneObject& root = scene.CreateObject("Ghost");
    root.GetTransform().SetPositionAndRotation(source.GetTransform().Position(), source.GetTransform().Rotation());
    for (const engine::MeshRenderer* renderer : source.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = renderer->Owner().GetComponent<engine::MeshFilter>();
        const engine::Material* material = renderer->SharedMaterial();
        // Transparent parts (the shadow, effects) stay with the player's car.
        if (!filter || !filter->GetMesh() || (material && material->Transparent())) continue;
        // Parts hang straight under the root however deep they sat in the car, so each takes its
        // source's world position and rotation and its whole accumulated scale.
        const engine::Transform& from = renderer->Owner().GetTransform();
        engine::SceneObject& part = scene.CreateObject(renderer->Owner().Name());
        part.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        part.GetTransform().SetLocalScale(from.LossyScale());
        part.SetParent(&root, true);
        // A car's meshes are made with its model and go with it (a car changed in the garage).
        auto* shape = part.AddComponent<engine::MeshFilter>();
        if (filter->SharedMesh()) shape->SetMesh(filter->SharedMesh());
        else shape->SetMesh(filter->GetMesh());
        auto* drawn = part.AddComponent<engine::MeshRenderer>();
        drawn->SetMaterials(renderer->Materials());
        for (size_t i = 0; i < renderer->Materials().size(); ++i)
            if (engine::Material* own = drawn->MaterialInstance(i)) {
                // The blend and the alpha go on this renderer's own instance of the material,
                // because the list set above is the one the player's car draws with. The colour
                // itself is kept, with white as the fallback.
                own->SetBlend(engine::BlendMode::Alpha);
                engine::Color color = own->GetColor(engine::Material::BaseColor, {1, 1, 1, 1});
                color.a = Opacity;
                own->SetColor(engine::Material::BaseColor, color);
            }
    }
    engine::SceneObject& label = scene.CreateObject("BestLabel");
    label.SetParent(&root, false);
    label.GetTransform().SetLocalPosition({0.0f, 2.4f, 0.0f});
    auto* text = label.AddComponent<engine::WorldLabel>();
    text->size = 0.45f;
    text->color = {1.0f, 1.0f, 1.0f, 0.85f};
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "best %.2f", best->seconds);
    text->SetText(seconds);
    car = &root;
    // The ghost is built even when ghosts are off and just starts hidden, so AfterFrame can show
    // it later without building it again.
    root.SetActive(Enabled());
}

}  // namespace app
