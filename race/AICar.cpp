/*
 * Drives a computer-controlled car: each frame it sets a boost from level progress, probes for
 * obstacles on both sides and moves controls.x away from them, or towards the road when none is
 * near. SetCarController must come first, as Update does nothing without a car. The road's pull is
 * refreshed only on some frames and kept in roadStick between them.
 */
#include "race/AICar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CarMath.h"
#include "race/RoadAhead.h"
#include "toolkit/Modules.h"

namespace race {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

constexpr engine::LayerMask ObstacleMask = engine::LayerBit(9);

}  // namespace

// Draws new random probe and turning values on each call, so cars differ in how early and how
// sharply they react.
void AICar::SetCarController(CarController* cc, int32_t gridIndex) {
    carController = cc;
    carBody = cc ? cc->body() : nullptr;
    engine::Random& random = engine::Random::Shared();
    obstacleAvoidanceDistance = random.Range(35.0f, 50.0f);
    obstacleAvoidanceRadius = random.Range(0.75f, 1.25f);
    turningSpeed = random.Range(3.5f, 4.5f);
    carIndex = gridIndex;
    levelProgress = toolkit::Modules::Get<LevelProgress>();
}

// For grid index 5 the boost is 1.05 at the start, 1 at half way, 0.8 at three quarters and 0.6 at
// the end.
float AICar::BoostAt(float p, int32_t gridIndex) {
    if (p < 0.5f) return Lerp(1.0f + 0.01f * static_cast<float>(gridIndex), 1.0f, 2.0f * p);
    return Lerp(1.0f, 0.6f, 2.0f * p - 1.0f);
}

// A negative distance means no hit. With hits on both sides it turns towards the farther one:
// right 12, left 20 and step 0.1 give x - 0.1, to the left.
float AICar::Steer(float x, float right, float left, bool grounded, float step, float road) {
    const bool rightHit = right >= 0.0f, leftHit = left >= 0.0f;
    if (rightHit && leftHit) {
        if (left < right) return x + step;
        if (right < left) return x - step;
        return x;
    }
    if (rightHit) return x - step;
    if (leftHit) return x + step;
    return grounded ? MoveTowards(x, road, step) : x;
}

void AICar::Update() {
    CarController* car = carController.Get();
    if (disabled || !car) return;
    const float p = levelProgress ? levelProgress->GetProgress() : 0.0f;
    car->SetBoost(BoostAt(p, carIndex));

    const engine::PhysicsBody* body = carBody.Get();
    const engine::Transform& t = car->GetTransform();
    const glm::vec3 d = NormalizedOrZero(body ? body->Velocity() : glm::vec3(0.0f));
    float right = -1.0f, left = -1.0f;
    // Standing still there is no way ahead to look along.
    if (d != glm::vec3(0.0f)) {
        const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
        if (car->FrameTilted()) {
            // On a wall or round a loop the road is not below: the deck and its zones carry it.
            roadStick = 0.0f;
        } else if ((engine::Time::FramesSinceLevelLoad() + carIndex) % RoadEveryFrames == 0) {
            // Adding carIndex to the frame count staggers this look between cars.
            const glm::vec3 heading = RoadAhead::Heading(body->Velocity(), t.Forward());
            RoadSpan span;
            // Cleared first, so a failed look leaves no old pull behind.
            roadStick = 0.0f;
            if (car->maxTurn > 0.0f && RoadAhead::Span(world, t.Position(), heading, RoadLookAhead, 12.0f, 9, span)) {
                if (!laneTaken) {
                    // Taken from the first successful look and held from then on.
                    lane = std::clamp(-span.Middle(), -MaxLane, MaxLane);
                    laneTaken = true;
                }
                // The maxTurn test above guards this division; a yaw of half maxTurn gives a stick
                // of 0.5.
                roadStick = std::clamp(RoadAhead::YawTo(heading, RoadLookAhead, span, 2.0f, lane) / car->maxTurn, -1.0f, 1.0f);
            }
        }
        const glm::vec3 p0 = t.Position() + t.Up();
        const glm::vec3 side = t.Right() * ProbeSideOffset;
        if (auto hit = world.SphereCast(p0 + side, obstacleAvoidanceRadius, d, obstacleAvoidanceDistance, ObstacleMask))
            right = hit->distance;
        if (auto hit = world.SphereCast(p0 - side, obstacleAvoidanceRadius, d, obstacleAvoidanceDistance, ObstacleMask))
            left = hit->distance;
    }
    // The step scales with frame time: a turningSpeed of 4 over 0.02 s moves the stick by 0.08.
    controls.x = Steer(controls.x, right, left, car->grounded, engine::Time::DeltaTime() * turningSpeed, roadStick);
    car->SetControls(controls);
}

void AICar::Kill(const glm::vec3& diff) {
    CarController* car = carController.Get();
    // Set before the null check, so Update stays off even without a car.
    disabled = true;
    if (!car) return;
    // A diff.x of -2 pushes with -1.5 and passes 1.5 to KnockOut; 0 counts as positive.
    const float k = diff.x < 0.0f ? -1.5f : 1.5f;
    if (engine::PhysicsBody* body = car->body()) body->AddForce(glm::vec3(k, 1.0f, 1.0f) * KillImpulse, engine::ForceMode::Impulse);
    // Flung to the side it was hit from, spinning the other way.
    car->KnockOut(-k);
    SetEnabled(false);
}

}  // namespace race
