// GhostKeeper: the ghost of the player's best run on each level (app/Ghost.h). While a race
// runs it samples the player car's pose; a race that reaches the finish faster than the kept
// ghost (or on a level without one) becomes the level's ghost, written to the saves as
// "ghost-LEVEL" (one atomic write). When a level is set up it reads the level's ghost and,
// while the settings' "Ghosts" switch is on, shows it as a see-through copy of the player's car
// that drives the recorded path — collides with nothing, takes part in nothing — with its time
// above it ("best 33.15"). A damaged ghost file is set aside with one line and the race goes on
// without a ghost; a ghost raced on another course is not shown.
//
// RunGame calls AfterFrame once a frame, after the race log.
#pragma once

#include <optional>
#include <string_view>

#include "app/Ghost.h"
#include "app/RaceLog.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace race {
class GameController;
}

namespace app {

class GhostKeeper {
public:
    // The switch in the "Settings" bucket (StorageIds::Settings_ + this); on by default.
    static constexpr std::string_view SettingId = "GhostsShown";
    static constexpr float Opacity = 0.35f;

    // `saves` null: nothing is read or written.
    GhostKeeper(engine::Scene& scene, engine::DataDirectory* saves) : scene(scene), saves(saves) {}

    void AfterFrame(const RaceLog& races, bool raceEnded);

    // The ghost of the level being raced, if it has one.
    const std::optional<Ghost>& Best() const { return best; }
    // The ghost car while it is drawn; null when there is none or the switch is off.
    engine::SceneObject* Shown() const;

    static bool Enabled();

private:
    void SetUp(const race::GameController& controller);
    void Finished(const RaceRecord& record);
    void Build(const race::GameController& controller);

    engine::Scene& scene;
    engine::DataDirectory* saves;
    int32_t setUpsSeen = 0;
    std::optional<Ghost> best;
    std::optional<Ghost> recording;
    engine::Ref<engine::SceneObject> car;  // the ghost car
};

}  // namespace app
