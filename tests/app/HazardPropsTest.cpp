// The game's own hazards and props, as authored in content/hazards/, on a plain stretch of
// road: a turret fires at a car driving into its range and its shell leaves a mine that throws
// the next car; a barrel blows when a car comes by and its crates shrink away; a brick wall
// stands until a car drives through it; a spring toy walks about its spot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "hazards/CarInterface.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionScaleDownAndCleanup.h"
#include "hazards/Projectile.h"
#include "hazards/SpringToy.h"
#include "tests/app/GameContentSuite.h"
#include "toolkit/Modules.h"

namespace app::testing {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// What the blasts do to a car: they add to its velocity.
class Thrown : public engine::Component, public hazards::CarInterface {
public:
    void AddVelocity(const glm::vec3& velocity) override { throws.push_back(velocity); }
    std::vector<glm::vec3> throws;
};

// A car's drive: whatever it hits, it keeps its speed (as the race's cars do).
class HoldSpeed : public engine::Component {
public:
    explicit HoldSpeed(glm::vec3 velocity) : velocity(velocity) {}
    void FixedUpdate() override {
        if (auto* body = Owner().GetComponent<engine::PhysicsBody>()) body->SetVelocity(velocity);
    }
    glm::vec3 velocity;
};

class HazardProps : public GameContentSuite {
protected:
    void SetUp() override {
        toolkit::Modules::ResetForTests();
        scene = std::make_unique<engine::Scene>();
        engine::SceneObject& road = scene->CreateObject("Road");
        road.SetLayer(8);
        road.GetTransform().SetPosition({0, -0.5f, 100});
        road.AddComponent<engine::BoxCollider>()->SetSize({16, 1, 240});
    }
    void TearDown() override {
        scene.reset();
        toolkit::Modules::ResetForTests();
    }
    engine::SceneObject& Place(const std::string& id, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) {
        return engine::Instantiate(*scene, *content->FindTemplate(id), nullptr, at, engine::Transform::Euler(euler));
    }
    // A car-sized body on the Car layer driving down the road at `speed`, held to its line.
    engine::SceneObject& Car(const std::string& name, const glm::vec3& at, float speed = 30.0f) {
        engine::SceneObject& car = scene->CreateObject(name);
        car.SetLayer(10);
        car.GetTransform().SetPosition(at);
        car.AddComponent<engine::BoxCollider>()->SetSize({1.9f, 1.1f, 4.1f});
        auto* body = car.AddComponent<engine::PhysicsBody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
        body->SetRotationLocks(engine::AxisLocks::All());
        body->SetVelocity({0, 0, speed});
        car.AddComponent<HoldSpeed>(glm::vec3(0, 0, speed));
        car.AddComponent<Thrown>();
        return car;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) scene->RunFrame(Frame);
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (engine::SceneObject* root : scene->Roots())
            for (T* t : root->GetComponentsInChildren<T>()) found.push_back(t);
        return found;
    }

    std::unique_ptr<engine::Scene> scene;
};

TEST_F(HazardProps, ATurretFiresAtACarInRangeAndItsShellLeavesAMineForTheNext) {
    Place("hazards/turret", {11.5f, 0, 100}, {0, 270, 0});  // on the right, facing across
    Car("First", {0, 0.6f, 60});
    Run(2.0f);
    // It fired (and reloaded); each shell landed on the road and left a mine there.
    const std::vector<hazards::Explosion*> mines = All<hazards::Explosion>();
    ASSERT_FALSE(mines.empty());
    EXPECT_THAT(All<hazards::Projectile>(), ::testing::IsEmpty());
    const glm::vec3 mine = mines[0]->GetTransform().Position();
    EXPECT_LT(std::abs(mine.x), 8.0f);  // on the road
    EXPECT_NEAR(mine.y, 0.0f, 0.3f);
    EXPECT_GT(mine.z, 85.0f);  // about where the car was when it came into range
    EXPECT_LT(mine.z, 115.0f);

    // The next car drives over the mine and is thrown.
    engine::SceneObject& next = Car("Next", {mine.x, 0.6f, mine.z - 30.0f});
    Run(1.5f);
    EXPECT_FALSE(next.GetComponent<Thrown>()->throws.empty());
}

TEST_F(HazardProps, ABarrelBlowsWhenACarComesByAndItsCratesShrinkAway) {
    Place("hazards/barrel", {-3.0f, 0, 100});
    engine::SceneObject& crate = Place("hazards/crate", {-3.0f, 0, 105});
    const engine::Ref<engine::SceneObject> kept(&crate);
    Run(1.0f);
    EXPECT_EQ(crate.GetComponent<hazards::ExplosionScaleDownAndCleanup>(), nullptr);  // settled, not set off
    engine::SceneObject& car = Car("Car", {-0.5f, 0.6f, 80});
    Run(1.0f);
    ASSERT_EQ(car.GetComponent<Thrown>()->throws.size(), 1u);
    EXPECT_GT(car.GetComponent<Thrown>()->throws[0].x, 5.0f);  // away from the barrel, to the right
    EXPECT_NE(crate.GetComponent<hazards::ExplosionScaleDownAndCleanup>(), nullptr);
    EXPECT_GT(glm::distance(crate.GetTransform().Position(), {-3.0f, 0, 105}), 1.0f);  // thrown
    Run(5.5f);  // 2.5 + 2.5 s of game time, half a second of it at half speed
    EXPECT_FALSE(kept);
}

TEST_F(HazardProps, ABrickWallStandsUntilACarDrivesThroughIt) {
    engine::SceneObject& wall = Place("hazards/brick_wall", {-4.2f, 0, 100});
    Run(2.0f);
    EXPECT_EQ(wall.GetComponentsInChildren<engine::FixedJoint>().size(), 24u);
    Car("Car", {-4.2f, 0.6f, 80});
    Run(1.5f);
    // The bottom of the columns it met broke loose, and those columns went flying.
    EXPECT_LT(wall.GetComponentsInChildren<engine::FixedJoint>().size(), 24u);
    int flown = 0, standing = 0;
    for (engine::SceneObject* brick : wall.Children()) {
        const float moved = std::abs(brick->GetTransform().Position().z - 100.0f);
        flown += moved > 3.0f;
        standing += moved < 0.1f;
    }
    EXPECT_GE(flown, 8);      // the two columns in its way
    EXPECT_GE(standing, 12);  // and most of the rest stands
}

TEST_F(HazardProps, ASpringToyWalksAboutItsSpot) {
    engine::SceneObject& spot = Place("hazards/spring_toy", {20, -1, 300});
    auto* toy = spot.GetComponentInChildren<hazards::SpringToy>();
    ASSERT_NE(toy, nullptr);
    glm::vec3 last = toy->GoToPosition();
    int hops = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        scene->RunFrame(Frame);
        if (toy->GoToPosition() == last) continue;
        ++hops;
        last = toy->GoToPosition();
        EXPECT_LE(glm::length(last), 4.0f);  // within 4 m of its spot, in the spot's space
    }
    EXPECT_GE(hops, 8);
    for (const auto& cell : toy->cells)  // the rings stay about the spot, beside the road
        EXPECT_LT(glm::distance(cell->GetTransform().Position(), glm::vec3(20, -1, 300)), 8.0f);
}

}  // namespace
}  // namespace app::testing
