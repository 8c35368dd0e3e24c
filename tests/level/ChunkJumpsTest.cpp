// Every straight chunk of the library, driven down its lanes by a point car at racing speed
// (30 m/s, falling at 30 m/s² in the air, as the car does): it follows the ground, flies where
// the ground falls away (off a ramp's lip, off a cliff), and must come down on a road of the
// same chunk — never into the net, never into the front face of a landing. Each jump is
// flown twice: leaving along the ramp, and leaving level (the shortest flight), so a gap is
// cleared whatever the car does with its nose on the ramp. In the air it flies as the car
// does with the stick let go: level in full flight, down the shallowest glide in falling
// flight (from the "FullFlight" or "FallingFlight" volume it meets to "NoFlight" or the
// ground), pushed up by the updrafts of effect zones. Chunks whose zones tilt the cars' "down"
// (walls, loops, tubes) are not for a point car: the test drive takes real cars through them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/ConnectionPoint.h"
#include "level/LevelChunk.h"
#include "level/LevelChunksSet.h"
#include "level/CourseSettings.h"
#include "race/EffectsZone.h"
#include "tests/level/CourseContent.h"

namespace level {
namespace {

constexpr float Speed = 30.0f;    // m/s
constexpr float Gravity = 30.0f;  // m/s² in the air
constexpr float Step = 1.0f / 300.0f;
constexpr float StepUp = 0.3f;    // a rise the car drives up (a curb, a ramp's foot)
constexpr float Follow = 0.3f;    // a fall the car follows down, per step, without leaving the ground
constexpr int GroundLayer = 8;

enum class Launch { AlongTheRamp, Level };

class ChunkDriver {
public:
    ChunkDriver(const engine::PhysicsWorld& world, float x) : world(world), x(x) {}

    // The top of the ground under (x, z) within reach of `y`, or none.
    std::optional<float> GroundAt(float z, float y) const {
        const auto hit = world.Raycast({x, y + 10.0f, z}, {0, -1, 0}, 60.0f, engine::LayerBit(GroundLayer),
                                       engine::QueryTriggers::Ignore);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    // The flight mode the volumes at (x, y, z) switch to, and the updrafts' push there.
    void Volumes(float y, float z, float& push) {  // pushes along world y, m/s²
        push = 0.0f;
        world.OverlapSphere({x, y + 0.5f, z}, 0.5f, engine::AllLayers, engine::QueryTriggers::Collide, inside);
        for (const engine::Collider* c : inside) {
            const engine::SceneObject& o = c->Owner();
            if (o.CompareTag("FullFlight")) flight = Flight::Full;
            if (o.CompareTag("FallingFlight") && flight != Flight::Full) flight = Flight::Falling;
            if (o.CompareTag("NoFlight")) flight = Flight::None;
            if (const auto* zone = o.GetComponent<race::EffectsZone>()) {
                if (zone->forceRelation == race::ForceRelation::Global) push += zone->zoneForce.y;
                if (zone->forceRelation == race::ForceRelation::ZoneLocal)
                    push += (zone->GetTransform().Rotation() * zone->zoneForce).y;
            }
        }
    }

    // Drives from z0 to z1; the first fault, or none.
    std::optional<std::string> Drive(float z0, float z1, float lowest, Launch launch) {
        std::optional<float> ground = GroundAt(z0, 5.0f);
        if (!ground) return "no road at the start of the lane";
        float y = *ground, z = z0, vy = 0.0f, vz = Speed;
        bool air = false;
        flight = Flight::None;
        float lastY = y, lastZ = z;
        while (z < z1) {
            if (!air) {
                const float nz = z + Speed * Step;
                const std::optional<float> next = GroundAt(nz, y + StepUp);
                if (next && *next > y - Follow) {
                    // Along the surface at racing speed.
                    const glm::vec2 along = glm::normalize(glm::vec2(nz - z, *next - y));
                    lastY = y;
                    lastZ = z;
                    z = z + along.x * Speed * Step;
                    y = *GroundAt(z, y + StepUp);
                    continue;
                }
                // The ground falls away: fly, along the last stretch or level.
                air = true;
                const glm::vec2 along = glm::normalize(glm::vec2(z - lastZ, y - lastY));
                vz = Speed * along.x;
                vy = launch == Launch::Level ? 0.0f : Speed * along.y;
            }
            const float py = y;
            float push = 0.0f;
            Volumes(y, z, push);
            if (flight == Flight::Full) {
                vy = 0.0f;
            } else if (flight == Flight::Falling) {
                // The glide at stick let go: 15 down for every `speed` along.
                const float speed = std::sqrt(vy * vy + vz * vz);
                vy = -15.0f * speed / std::sqrt(15.0f * 15.0f + speed * speed);
                vz = std::sqrt(std::max(speed * speed - vy * vy, 0.0f));
            } else {
                vy += (push - Gravity) * Step;
            }
            y += vy * Step;
            z += vz * Step;
            if (y < lowest - 2.0f) return "falls off at z = " + Text(z);
            const std::optional<float> below = GroundAt(z, py);
            if (below && *below >= y) {
                if (*below > py + 0.05f) return "flies into the face of the road at z = " + Text(z);
                // Down, keeping the way it came in: grazing a ramp's lip, it flies on as it was.
                lastY = y - vy * Step;
                lastZ = z - vz * Step;
                y = *below;
                air = false;
                flight = Flight::None;  // a landing folds the wings
            }
        }
        if (air) return "still in the air at the chunk's end";
        return std::nullopt;
    }

private:
    static std::string Text(float v) { return std::to_string(static_cast<int>(std::round(v))) + " m"; }

    enum class Flight { None, Full, Falling };

    const engine::PhysicsWorld& world;
    float x;
    Flight flight = Flight::None;
    std::vector<engine::Collider*> inside;
};

class ChunkJumps : public testing::RealCourseContent<> {};

TEST_F(ChunkJumps, EveryStraightChunkCarriesACarAtRacingSpeedOverItsGaps) {
    std::vector<const engine::ObjectTemplate*> chunks;
    const auto* course = library->FindAsset<CourseSettings>("course");
    ASSERT_NE(course, nullptr);
    for (const LevelChunksSet* set : course->sets)
        for (const ChunkTemplate& chunk : set->Templates()) chunks.push_back(&chunk.Source());
    ASSERT_GE(chunks.size(), 40u);
    int jumps = 0, flights = 0;
    for (const engine::ObjectTemplate* source : chunks) {
        SCOPED_TRACE(source->Id());
        engine::Random::Shared().Seed(7);
        engine::Scene scene;
        engine::SceneObject& chunk = engine::Instantiate(scene, *source);
        // Straight chunks only: the lane runs from the entry (or the origin) along +z to the
        // primary exit, or where a chunk without one runs out of road (the finish, a cap).
        const auto* root = chunk.GetComponent<LevelChunk>();
        const std::vector<ConnectionPoint*> exits = root->GetPoints(false, true);
        auto primary = std::find_if(exits.begin(), exits.end(),
                                    [](const ConnectionPoint* p) { return p->Order == ConnectionPointOrder::Primary; });
        const auto& world = engine::PhysicsWorld::Of(scene);
        float end = 0.5f;
        while (ChunkDriver(world, 0.0f).GroundAt(end + 0.25f, 5.0f)) end += 0.25f;
        end -= 0.5f;
        if (primary != exits.end()) {
            const engine::Transform& out = (*primary)->GetTransform();
            if (std::abs(out.Position().x) > 1e-3f || glm::dot(out.Forward(), glm::vec3(0, 0, 1)) < 0.9999f) continue;
            end = out.Position().z - 0.5f;
        }
        const auto zones = chunk.GetComponentsInChildren<race::EffectsZone>();
        if (std::any_of(zones.begin(), zones.end(), [](const race::EffectsZone* z) { return z->overrideFrameOfReference; }))
            continue;
        const bool ramped = chunk.Find("Ramp") != nullptr;
        jumps += ramped;
        flights += chunk.Find("WingsOut") != nullptr;
        float lowest = 0.0f;
        for (const engine::Collider* c : chunk.GetComponentsInChildren<engine::Collider>())
            if (c->Owner().Layer() == GroundLayer) lowest = std::min(lowest, c->GetTransform().Position().y);
        for (const float lane : ramped ? std::vector<float>{-4.0f, 0.0f, 4.0f} : std::vector<float>{0.0f})
            for (const Launch launch : {Launch::AlongTheRamp, Launch::Level}) {
                ChunkDriver driver(world, lane);
                const auto fault = driver.Drive(0.5f, end, lowest, launch);
                EXPECT_FALSE(fault) << "lane x = " << lane << (launch == Launch::Level ? ", leaving level" : "")
                                    << ": " << fault.value_or("");
            }
    }
    // ramp_gap, ramp_gap_wide, big_jump, the two stunt canyons, roll_kicker, and the two flights
    EXPECT_EQ(jumps, 8);
    EXPECT_EQ(flights, 2);
}

}  // namespace
}  // namespace level
