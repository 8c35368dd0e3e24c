// AICar: an opponent's driver. The race controller adds one to every opponent it creates.
// Each frame it sets the car's boost from the player's progress down the course (opponents
// start a little faster than the player and fade as the player nears the finish), looks
// ahead with two sphere casts beside the car for obstacles and steers away from the nearer
// one; with nothing in its probes it keeps, on the ground, to its own lane of the road ahead
// (the one it started in), off the edges (RoadAhead: rays down onto the Ground
// layer, every third frame). It never pitches in flight. Rammed
// by the player or caught in an explosion it is knocked out (Kill): flung, spinning, out of
// the ranking, never to drive again.
//
// Frame moments: every frame (unless disabled) boost, probes and stick. Acts on Kill.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/physics/PhysicsBody.h"
#include "hazards/OpponentInterface.h"
#include "race/CarController.h"
#include "race/LevelProgress.h"

namespace race {

class AICar : public engine::Component, public hazards::OpponentInterface {
public:
    DOWNRUSH_TYPE(AICar)

    static constexpr float ProbeSideOffset = 3.0f;  // metres either side of the car
    static constexpr float KillImpulse = 2000.0f;   // N·s per unit of (±1.5, 1, 1)
    static constexpr float RoadLookAhead = 20.0f;   // metres
    static constexpr int RoadEveryFrames = 3;       // the road is looked at every third frame
    static constexpr float MaxLane = 5.0f;          // metres off the road's middle at most

    engine::Ref<CarController> carController;
    glm::vec2 controls{0.0f};  // x steers, unbounded; y stays 0
    float obstacleAvoidanceDistance = 0.0f;  // metres, drawn 35..50
    float obstacleAvoidanceRadius = 0.0f;    // metres, drawn 0.75..1.25
    float turningSpeed = 0.0f;               // stick units a second, drawn 3.5..4.5

    void SetCarController(CarController* cc, int32_t gridIndex);
    void Disable() { disabled = true; }
    // Knocked out (or told to stop): it drives no more.
    bool Disabled() const override { return disabled; }
    // Knocked out by an attacker `diff` away (from the attacker to this car).
    void Kill(const glm::vec3& diff) override;

    // The boost of the opponent with grid index `gridIndex` at the player's progress p (0..1).
    static float BoostAt(float p, int32_t gridIndex);
    // One frame's change of the stick x: `right` and `left` are the probes' hit distances
    // (negative: no hit), `step` the most it may change; with no hit, on the ground, x moves
    // towards `road` (the stick that heads for the road ahead).
    static float Steer(float x, float right, float left, bool grounded, float step, float road = 0.0f);

    void Update() override;

private:
    engine::Ref<engine::PhysicsBody> carBody;
    int32_t carIndex = 0;  // 2 beside the player .. n at the front of the grid
    engine::Ref<LevelProgress> levelProgress;
    bool disabled = false;
    float roadStick = 0.0f;  // the stick that heads for the road's middle ahead (0: none seen)
    // The lane this driver keeps, metres right of the road's middle: the one it started in,
    // taken at its first look at the road, so the field keeps its grid lanes and nobody cuts
    // across the others at the start.
    float lane = 0.0f;
    bool laneTaken = false;
};

}  // namespace race
