// AutopilotAims: what the autopilot reads off the course besides the road — how long the car
// will stay in the air (for the stunts), and which multiplier gate to drive through.
//
// Flight: the car's path is stepped ahead under its own gravity (along its frame of
// reference) and the pushes of the effect zones it passes, until it meets the Ground layer.
// Stunts: a spin turns once a second of holding; the autopilot holds for as many whole turns
// as the flight has room for and lets go when the last one is round, so it lands on its
// wheels — with a boost when that was two turns or more.
// Gates: the gates ("x1" … "x5" tags) and the boosts (pads and orbs) of the course are found
// once a course is built; on the way to the gates the autopilot heads for the best one it can
// still reach and see clear, and on the way a boost just off its line, as a player would.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"

namespace race {
class CarController;
}

namespace app {

// What the autopilot's sight lines stop at: the courses' obstacles (layer 9).
constexpr engine::LayerMask ObstacleMask = engine::LayerBit(9);

// Seconds until the car, flying as it does now, touches the ground; `limit` when it does not
// within that.
float PredictAirTime(const race::CarController& car, float limit = 6.0f);

// Whether to hold the screen during a stunt: `turns` spun so far, `airTime` seconds to go,
// `spare` seconds of it to keep after the last whole turn.
bool HoldForTurns(float turns, float airTime, float spare = 0.1f);

class GateAim {
public:
    // Finds the course's multiplier gates and boosts below `course` (the level generator's
    // object).
    void FindGates(const engine::SceneObject& course);
    // The point to head for — the middle of the best gate ahead within reach and clear of
    // obstacles, else a boost close to the line ahead — or none.
    std::optional<glm::vec3> Target(const race::CarController& car) const;
    size_t GateCount() const { return gates.size(); }
    size_t BoostCount() const { return boosts.size(); }

private:
    struct Gate {
        engine::Ref<engine::SceneObject> opening;
        int32_t multiplier = 0;
    };
    std::optional<glm::vec3> BoostTarget(const race::CarController& car) const;
    std::vector<Gate> gates;
    std::vector<engine::Ref<engine::SceneObject>> boosts;
};

}  // namespace app
