/*
 * Answers three questions from the live scene: how long a car will stay airborne, whether a spin
 * should go on, and which point to steer for. PredictAirTime steps the flight through the physics
 * world; HoldForTurns is plain arithmetic on such a time. FindGates has to run before Target,
 * because it fills the two lists that Target and BoostTarget read, and again once the course's
 * objects are replaced. Target tries the gates first and falls back on BoostTarget. Apart from
 * those lists, nothing is kept between calls.
 */
#include "app/tools/AutopilotAims.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/CarController.h"
#include "race/EffectsZone.h"
#include "race/PickupBoost.h"
#include "race/RoadAhead.h"

namespace app {
namespace {

constexpr float PredictStep = 1.0f / 30.0f;  // seconds
constexpr float GateReach = 80.0f;      // metres ahead the gates start to count
constexpr float GateMaxAngle = 28.0f;   // degrees off the heading a gate may lie and still be reached

}  // namespace

float PredictAirTime(const race::CarController& car, float limit) {
    auto& self = const_cast<race::CarController&>(car);
    const engine::PhysicsBody* body = self.body();
    const engine::SceneObject* frame = car.CurrentFrameOfReference();
    // Without a body or a frame of reference the answer is 0, which a caller cannot tell from a
    // car that is just landing.
    if (!body || !frame) return 0.0f;
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(car.GetScene());
    const glm::vec3 up = frame->GetTransform().Up();
    const engine::PhysicsBody* ignored[] = {body};
    std::vector<engine::Collider*> inside;
    glm::vec3 p = car.GetTransform().Position();
    glm::vec3 v = body->Velocity();
    for (float t = 0.0f; t < limit; t += PredictStep) {
        glm::vec3 a = -up * car.gravity;
        // Zones are looked up afresh at each step around the predicted point, so a push starts and
        // ends where the path enters and leaves the zone. This query includes triggers; the ground
        // ray below ignores them.
        world.OverlapSphere(p, 0.5f, engine::AllLayers, engine::QueryTriggers::Collide, inside);
        for (const engine::Collider* c : inside)
            if (const auto* zone = c->Owner().GetComponent<race::EffectsZone>()) a += zone->ForceOn(*body);
        const glm::vec3 next = p + v * PredictStep + 0.5f * a * PredictStep * PredictStep;
        const glm::vec3 d = next - p;
        const float length = glm::length(d);
        // A step too short to have a direction is not cast, as it would be divided by almost zero.
        // The ray runs 0.3 m past the step, and ground met there counts as the end of the step. A
        // hit halfway along the step from t = 1 gives 1 + 1/60 s.
        if (length > 1e-4f)
            if (const auto hit = world.Raycast(p, d / length, length + 0.3f, race::RoadAhead::GroundMask,
                                               engine::QueryTriggers::Ignore, ignored))
                return t + PredictStep * std::min(hit->distance / length, 1.0f);
        p = next;
        v += a * PredictStep;
    }
    return limit;
}

bool HoldForTurns(float turns, float airTime, float spare) {
    // Held all the way the car would land at `reach` turns; the last whole turn that fits,
    // with `spare` seconds to spare, is the goal.
    const float reach = turns + airTime;
    const float goal = std::floor(reach - spare);
    // The whole turn now under way; the 0.02 keeps a spin just past a whole turn from counting as
    // a new one. At 0.4 turns with 2 s left, reach is 2.4, goal 2 and started 1, so it holds until
    // 1.98. At 1.5 turns with 0.3 s left, goal 1 is behind started 2, so the rule below decides.
    const float started = std::ceil(turns - 0.02f);
    if (goal >= 1.0f && goal >= started) return turns < goal - 0.02f;
    // Nothing whole to reach: near a whole turn it lands on its wheels as it is; mid-turn,
    // spinning on is its one chance to come round in time.
    const float f = turns - std::trunc(turns);
    return f > 0.12f;
}

void GateAim::FindGates(const engine::SceneObject& course) {
    gates.clear();
    boosts.clear();
    static constexpr const char* Tags[] = {"x1", "x2", "x3", "x4", "x5"};
    // A depth-first walk with its own stack. An inactive object is dropped with everything below
    // it.
    std::vector<const engine::SceneObject*> stack{&course};
    while (!stack.empty()) {
        const engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        for (int32_t n = 1; n <= 5; ++n)
            if (o->CompareTag(Tags[n - 1])) gates.push_back({const_cast<engine::SceneObject*>(o), n});
        if (o->GetComponent<race::PickupBoost>()) boosts.emplace_back(const_cast<engine::SceneObject*>(o));
        for (const engine::SceneObject* child : o->Children()) stack.push_back(child);
    }
}

std::optional<glm::vec3> GateAim::Target(const race::CarController& car) const {
    auto& self = const_cast<race::CarController&>(car);
    const engine::PhysicsBody* body = self.body();
    // With no gates on the course there is no target at all, not even a boost.
    if (!body || gates.empty()) return std::nullopt;
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(car.GetScene());
    const glm::vec3 p = car.GetTransform().Position();
    const glm::vec3 facing = car.CarVisuals() ? car.CarVisuals()->GetTransform().Forward() : glm::vec3(0, 0, 1);
    const glm::vec3 h = race::RoadAhead::Heading(body->Velocity(), facing);
    const glm::vec3 side{h.z, 0.0f, -h.x};
    const float maxSlope = std::tan(glm::radians(GateMaxAngle));
    std::optional<glm::vec3> best;
    int32_t bestN = 0;
    float bestAlong = 0.0f;
    for (const Gate& gate : gates) {
        const engine::SceneObject* opening = gate.opening.Get();
        if (!opening) continue;
        const glm::vec3 centre = opening->GetTransform().Position();
        const glm::vec3 d = centre - p;
        const float along = glm::dot(d, h);
        const float lateral = glm::dot(d, side);
        // The sideways allowance widens with distance: tan 28° is about 0.53, so a gate 40 m ahead
        // may lie some 21 m to the side.
        if (along < 3.0f || along > GateReach || std::abs(lateral) > along * maxSlope) continue;
        // The nearest row of gates first: a gate beyond another row comes after it.
        if (best && along > bestAlong + 10.0f) continue;
        const glm::vec3 from = p + glm::vec3(0.0f, 1.0f, 0.0f);
        // The gate's own height cancels out, so the sweep aims 1 m above the car's level, and it
        // stops 1.5 m short of the gate.
        const glm::vec3 to = centre + glm::vec3(0.0f, 1.0f - (centre.y - p.y), 0.0f) - h * 1.5f;
        const glm::vec3 way = to - from;
        const float length = glm::length(way);
        if (length > 0.1f && world.SphereCast(from, 1.1f, way / length, length, ObstacleMask,
                                              engine::QueryTriggers::Ignore))
            continue;
        // Within 10 m of the best so far the higher multiplier wins, and a tie keeps the first
        // found. A gate more than 10 m nearer wins whatever its number: an x2 at 35 m replaces an
        // x5 at 50 m.
        if (!best || along < bestAlong - 10.0f || gate.multiplier > bestN) {
            best = centre;
            bestN = gate.multiplier;
            bestAlong = along;
        }
    }
    return best ? best : BoostTarget(car);
}

std::optional<glm::vec3> GateAim::BoostTarget(const race::CarController& car) const {
    auto& self = const_cast<race::CarController&>(car);
    const engine::PhysicsBody* body = self.body();
    if (!body || boosts.empty() || !car.grounded) return std::nullopt;
    const glm::vec3 p = car.GetTransform().Position();
    const glm::vec3 facing = car.CarVisuals() ? car.CarVisuals()->GetTransform().Forward() : glm::vec3(0, 0, 1);
    const glm::vec3 h = race::RoadAhead::Heading(body->Velocity(), facing);
    const glm::vec3 side{h.z, 0.0f, -h.x};
    // Much narrower than for gates: tan 12° is about 0.21, so a boost 20 m ahead may lie about 4 m
    // off the line.
    const float maxSlope = std::tan(glm::radians(12.0f));
    std::optional<glm::vec3> best;
    float bestAlong = 1e30f;
    for (const engine::Ref<engine::SceneObject>& ref : boosts) {
        const engine::SceneObject* boost = ref.Get();
        // Checked on each call, so a boost switched off since FindGates is passed over.
        if (!boost || !boost->ActiveInHierarchy()) continue;
        const glm::vec3 d = boost->GetTransform().Position() - p;
        const float along = glm::dot(d, h);
        // Close by and just off the line, on the car's own level (not one on a deck below).
        if (along < 6.0f || along > 36.0f || std::abs(glm::dot(d, side)) > along * maxSlope ||
            std::abs(d.y) > 3.0f)
            continue;
        if (along < bestAlong) {
            best = boost->GetTransform().Position();
            bestAlong = along;
        }
    }
    return best;
}

}  // namespace app
