#include "app/tools/Autopilot.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/Game.h"
#include "app/RaceLog.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "race/CarController.h"
#include "race/GameController.h"
#include "race/GameOverDetector.h"
#include "race/RoadAhead.h"
#include "toolkit/Modules.h"

namespace app {
namespace {

constexpr double ButtonDelay = 0.8;      // a player reads the panel first (seconds)
constexpr double PanelSeconds = 2.4;     // a picture's last panel: in, and its stars told
constexpr float ScanHalfWidth = 14.0f;   // metres either side of the heading
constexpr int ScanRays = 15;           // 2 m apart
// A race still running after this much game time has gone wrong (the run stops, exit 1).
constexpr double MaxRaceSeconds = 180.0;
// The win panel's "Next level" and the lose panel's "Retry".
constexpr const char* PanelButtons[] = {"Screens/Win/Card/Next", "Screens/Lose/Card/Retry"};

glm::vec3 Heading(const race::CarController& car) {
    const engine::PhysicsBody* body = const_cast<race::CarController&>(car).body();
    const glm::vec3 facing = car.CarVisuals() ? car.CarVisuals()->GetTransform().Forward() : glm::vec3(0, 0, 1);
    return race::RoadAhead::Heading(body ? body->Velocity() : glm::vec3(0.0f), facing);
}

bool Clear(const engine::PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 0.01f) return true;
    return !world.SphereCast(from, 1.3f, d / length, length, ObstacleMask, engine::QueryTriggers::Ignore);
}

}  // namespace

AutopilotStyle AutopilotStyle::FromSeed(uint32_t seed) {
    // SplitMix64: the attempt's own numbers, apart from the game's random draws.
    uint64_t state = 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(seed) + 1);
    auto unit = [&state] {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1u << 24);
    };
    AutopilotStyle style;
    style.startFrames = static_cast<int>(unit() * 40.0f);          // up to two thirds of a second
    style.reactionFrames = 1 + static_cast<int>(unit() * 6.0f);    // 1 to 6 frames
    style.lineMetres = (unit() * 2.0f - 1.0f) * 3.0f;               // up to 3 m either side
    style.spinSpareSeconds = 0.02f + unit() * 0.38f;                // bold to careful
    return style;
}

float Autopilot::Steer(const race::CarController& car, const std::optional<glm::vec3>& gate, float lineMetres) {
    // On a wall or round a loop the road is not below the car: the deck and its zones carry it.
    if (car.FrameTilted()) return 0.0f;
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(car.GetScene());
    const glm::vec3 p = car.GetTransform().Position();
    const glm::vec3 h = Heading(car);
    const glm::vec3 side{h.z, 0.0f, -h.x};
    float sum = 0.0f, nearLeft = 0.0f, nearRight = 0.0f;
    int found = 0;
    float nearDistance = -1.0f;
    // Farther ahead the faster the car goes: a boosted car closes on a block in half the time.
    const engine::PhysicsBody* body = const_cast<race::CarController&>(car).body();
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    const float near = std::clamp(speed * 0.38f, 12.0f, 22.0f);
    const float beyond = std::max(14.0f, speed * 0.45f);
    for (const float distance : {near, 2.0f * near}) {
        race::RoadSpan span;
        if (!race::RoadAhead::Span(world, p, h, distance, ScanHalfWidth, ScanRays, span)) continue;
        sum += span.Middle() / distance;
        ++found;
        if (nearDistance < 0.0f) {
            nearDistance = distance;
            nearLeft = span.left;
            nearRight = span.right;
        }
    }
    if (!found) return 0.0f;  // over a gap: hold the line
    // Along the road's middle, or towards the gate or boost ahead; then the nearest lane of the
    // road that no block stands in.
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const float aimDistance = nearDistance;
    float offset = sum / static_cast<float>(found) * aimDistance + lineMetres;
    if (gate) {
        const glm::vec3 d = *gate - p;
        const float along = glm::dot(d, h);
        if (along > 1.0f) offset = glm::dot(d, side) * std::min(aimDistance / along, 1.0f);
    }
    const float margin = 1.5f;
    const float lo = nearLeft + margin, hi = std::max(nearRight - margin, lo);
    offset = std::clamp(offset, lo, hi);
    if (!Clear(world, p + up, p + h * (aimDistance + beyond) + side * offset + up)) {
        float best = offset;
        float bestCost = 1e30f;
        for (float o = lo; o <= hi + 0.01f; o += 1.0f) {
            if (!Clear(world, p + up, p + h * (aimDistance + beyond) + side * o + up)) continue;
            if (std::abs(o - offset) < bestCost) {
                bestCost = std::abs(o - offset);
                best = o;
            }
        }
        offset = best;
    }
    const glm::vec3 to = h * aimDistance + side * offset;
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    return car.maxTurn > 0.0f ? std::clamp(yaw / car.maxTurn, -1.0f, 1.0f) : 0.0f;
}

bool Autopilot::HoldStunt(const race::CarController& car, float spareSeconds) {
    return HoldForTurns(car.totalRotation, PredictAirTime(car), spareSeconds);
}

void Autopilot::Down(engine::Platform& platform, glm::vec2 where) {
    engine::PlatformEvent event;
    event.type = engine::PlatformEventType::TouchDown;
    event.position = where;
    platform.QueueEvent(event);
    down = true;
    downAt = at = where;
}

void Autopilot::Move(engine::Platform& platform, glm::vec2 where) {
    engine::PlatformEvent event;
    event.type = engine::PlatformEventType::TouchMove;
    event.position = where;
    event.delta = where - at;
    platform.QueueEvent(event);
    at = where;
}

void Autopilot::Up(engine::Platform& platform) {
    engine::PlatformEvent event;
    event.type = engine::PlatformEventType::TouchUp;
    event.position = at;
    platform.QueueEvent(event);
    down = false;
}

bool Autopilot::PressVisibleButton(engine::Platform& platform) {
    // The screens are built once with the scene: their buttons, shown or hidden, are found once.
    // Only the end-of-race panels' buttons: the race display's garage and settings buttons
    // stay untouched, as a player who only races leaves them.
    if (!buttonsFound) {
        for (const char* path : PanelButtons)
            if (engine::SceneObject* object = game->Find(path))
                if (engine::Button* button = object->GetComponent<engine::Button>()) buttons.emplace_back(button);
        buttonsFound = true;
    }
    for (const engine::Ref<engine::Button>& ref : buttons) {
        engine::Button* button = ref.Get();
        // A panel on its way out lets touches through: it is no longer there to press.
        if (!button || !button->IsActiveAndEnabled() || !engine::GroupStateOf(button->Owner()).blocksRaycasts) continue;
        const auto* rect = button->Owner().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // The reading starts when the panel appears; the tap waits, too, for the panel to have
        // come in (its button takes taps only then).
        const double now = engine::Time::ScaledTime();
        if (buttonSeenAt < 0.0) buttonSeenAt = now;
        if (down) {
            Up(platform);
        } else if (now - buttonSeenAt >= ButtonDelay && button->IsInteractable()) {
            // Screen points count from the bottom; the platform's from the top.
            const glm::vec2 centre = rect->ScreenRect().Center();
            Down(platform, {centre.x, static_cast<float>(engine::Screen::Height()) - centre.y});
            buttonSeenAt = -1.0;
        }
        return true;
    }
    buttonSeenAt = -1.0;
    return false;
}

void Autopilot::AfterFrame(engine::Platform& platform) {
    const race::GameController* controller = toolkit::Modules::Get<race::GameController>();
    const race::CarController* car = controller ? controller->PlayerCarController() : nullptr;
    if (!car) return;
    if (PressVisibleButton(platform)) return;
    const glm::vec2 screen = engine::Screen::Size();
    const glm::vec2 start{0.5f * screen.x, 0.72f * screen.y};
    if (controller->readyToDrive) {
        if (!gatesFound)
            if (const level::LevelGenerator* course = controller->levelGenerator.Get()) {
                gates.FindGates(course->Owner());
                gatesFound = true;
            }
        // A new touch starts the race; a finger still down from the last one lifts first.
        if (down) Up(platform);
        else if (gridFrames++ >= style.startFrames) Down(platform, start);
        return;
    }
    gridFrames = 0;
    gatesFound = false;  // found again on the next course
    const auto* detector = car->Owner().GetComponent<race::GameOverDetector>();
    if (detector && detector->IsOver()) {
        if (down) Up(platform);
        return;
    }
    if (car->rotationMode && !car->grounded) {
        // Holding spins the car; the finger steers all the while, as it does on the road.
        const bool hold = HoldStunt(*car, style.spinSpareSeconds);
        if (!hold) {
            if (down) Up(platform);
            return;
        }
    }
    if (!down) {
        Down(platform, start);
        return;
    }
    // The swipe stick: a drag of a third of the shorter side is a full stick.
    const float full = std::min(screen.x, screen.y) / 3.0f;
    if (++steerFrames < style.reactionFrames) return;
    steerFrames = 0;
    const glm::vec2 target{downAt.x + Steer(*car, gates.Target(*car), style.lineMetres) * full, downAt.y};
    if (std::abs(target.x - at.x) > 0.5f) Move(platform, target);
}

int RunAutopilot(const Options& options, const std::function<void(const RaceLog&)>& afterRace) {
    return RunGame(options, [&options, afterRace](engine::SceneObject& game, Options& run, RaceLog& races) {
        // Counted races run until they are done, not for the headless default of frames.
        if (options.levels > 0 && run.frames < 0) run.frames = std::numeric_limits<int64_t>::max();
        races.SetTimeLimit(MaxRaceSeconds);
        const std::optional<uint32_t> seed = options.seed;
        auto autopilot = std::make_shared<Autopilot>(game, seed ? AutopilotStyle::FromSeed(*seed) : AutopilotStyle{});
        auto seen = std::make_shared<size_t>(0);
        const int32_t levels = options.levels;
        // A picture of the last race shows its panel: the run goes on, hands off, until the
        // panel has come in and the stars have been told.
        const double panelSeconds = options.screenshot.empty() ? 0.0 : PanelSeconds;
        auto lastRaceAt = std::make_shared<double>(-1.0);
        return RunAddOn{[autopilot, &races, levels, seed, seen, afterRace, panelSeconds, lastRaceAt](engine::Platform& platform) {
                            if (*lastRaceAt >= 0.0) return engine::Time::UnscaledTime() - *lastRaceAt >= panelSeconds;
                            if (races.Records().size() != *seen) {
                                *seen = races.Records().size();
                                if (afterRace) afterRace(races);
                                // The next race is the next attempt.
                                if (seed) autopilot->SetStyle(AutopilotStyle::FromSeed(*seed + static_cast<uint32_t>(*seen)));
                            }
                            autopilot->AfterFrame(platform);
                            if (levels <= 0) return false;
                            const bool done = races.TimedOut() || static_cast<int32_t>(races.Records().size()) >= levels;
                            if (!done) return false;
                            std::printf("downrush: %s\n", RaceLog::Summary(races.Records()).c_str());
                            std::fflush(stdout);
                            if (races.TimedOut()) return true;
                            *lastRaceAt = engine::Time::UnscaledTime();
                            return panelSeconds <= 0.0;
                        },
                        [&races] { return races.TimedOut(); }};
    });
}

}  // namespace app
