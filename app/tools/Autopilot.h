// Autopilot: a built-in driver for `downrush --autopilot`, to validate levels and to demo the
// game. It plays through the real input path, as a finger would: after every frame it looks
// at the race and queues the next frame's pointer events on the platform (never writing the
// car's controls). The first touch starts the race; the finger then drags left and right to
// steer towards the road ahead — found by rays down onto the Ground layer — and round blocks
// on the Obstacle layer, and on the last stretch for the best multiplier gate it can reach
// (AutopilotAims.h); on walls and round loops it leaves the stick alone; during a stunt it
// holds the screen for as many whole turns as the flight has room for and lets go to land
// clean; when a race is over it taps the panel's button.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/RaceLog.h"
#include "app/tools/AutopilotAims.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace race {
class CarController;
}

namespace app {

// How one attempt drives, drawn from its seed as a person's attempts differ: how soon the
// finger starts the race and follows the road, the line it keeps, how much of a flight it
// leaves spare when it spins. Without a seed, one way (AutopilotStyle{}): the plain autopilot.
struct AutopilotStyle {
    int startFrames = 0;             // frames from the grid to the touch that starts the race
    int reactionFrames = 1;          // the steering follows the road every this many frames
    float lineMetres = 0.0f;         // the line kept, right of the road's middle (lanes round blocks alike)
    float spinSpareSeconds = 0.1f;   // of a flight, left over after the last whole turn

    static AutopilotStyle FromSeed(uint32_t seed);
};

class Autopilot {
public:
    // `game` is the root of the game scene (its buttons are found below it).
    explicit Autopilot(engine::SceneObject& game, AutopilotStyle style = {}) : game(&game), style(style) {}
    // How the next race is driven (the next attempt's).
    void SetStyle(const AutopilotStyle& value) { style = value; }

    void AfterFrame(engine::Platform& platform);

    // The stick (−1..1) that heads the car for the road ahead and past the blocks on it, or
    // for `gate` when there is one to drive through.
    // `lineMetres`: the line kept, right of the road's middle.
    static float Steer(const race::CarController& car, const std::optional<glm::vec3>& gate = std::nullopt,
                       float lineMetres = 0.0f);
    // Whether to hold the screen now during a stunt: more whole turns fit in what is left of
    // the flight, or the spin is under way and its turn still fits.
    static bool HoldStunt(const race::CarController& car, float spareSeconds = 0.1f);

private:
    void Down(engine::Platform& platform, glm::vec2 at);
    void Move(engine::Platform& platform, glm::vec2 at);
    void Up(engine::Platform& platform);
    bool PressVisibleButton(engine::Platform& platform);

    engine::SceneObject* game;
    AutopilotStyle style;
    int gridFrames = 0;    // frames on the grid so far
    int steerFrames = 0;   // frames since the steering last followed the road
    bool down = false;
    glm::vec2 downAt{0.0f};
    glm::vec2 at{0.0f};
    double buttonSeenAt = -1.0;  // game time the panel's button appeared
    std::vector<engine::Ref<engine::Button>> buttons;
    bool buttonsFound = false;
    GateAim gates;
    bool gatesFound = false;
};

// `downrush --autopilot [--levels N] [--seed S]`: the game (app/Game.h) played by the
// autopilot; with --levels, N races recorded by the race log (RaceLog.h), then the game's
// summary; with --seed, race K of the run drives as attempt S + K - 1 does. `afterRace`, when
// given, hears each race as the log ends it. The exit code is the game's, or 1 when a race
// timed out.
int RunAutopilot(const Options& options, const std::function<void(const RaceLog&)>& afterRace = {});

}  // namespace app
