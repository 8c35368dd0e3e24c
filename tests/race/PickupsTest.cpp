// Pickups on the course: collectibles (shown by level and chance, bobbing in phase, shrinking
// away when driven through), boost pads for any car, and the look of multiplier gates.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "race/Collectible.h"
#include "race/Multiplier.h"
#include "race/PickupBoost.h"
#include "tests/race/RaceTestKit.h"

namespace race::test {
namespace {

class PickupsTest : public RaceTest {
protected:
    // A collectible made as content makes it: its fields set, then created (Awake draws).
    Collectible& MakeCollectible(const glm::vec3& position, int32_t minLevel = 1,
                                 int32_t maxLevel = std::numeric_limits<int32_t>::max(), float chance = 1.0f,
                                 float cycle = 2.0f) {
        engine::SceneObject& object = scene.CreateObject("Orb");
        object.SetActive(false);  // so that Awake runs with the fields in place, as Instantiate does
        object.GetTransform().SetPosition(position);
        engine::SceneObject& gem = scene.CreateObject("Gem", &object);
        gem.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        gem.GetTransform().SetLocalScale(glm::vec3(2.0f));
        auto* trigger = object.AddComponent<engine::SphereCollider>();
        trigger->SetRadius(1.0f);
        trigger->SetTrigger(true);
        auto* c = object.AddComponent<Collectible>();
        c->visuals = &gem;
        c->rotationSpeed = 90.0f;
        c->verticalRange = 0.5f;
        c->verticalCycleDuration = cycle;
        c->minLevel = minLevel;
        c->maxLevel = maxLevel;
        c->chance = chance;
        object.SetActive(true);
        return *c;
    }
    void StoreLevel(int32_t level) { storage->SetValue(toolkit::StorageIds::CurrentLevelNumber, level); }
};

TEST_F(PickupsTest, ACollectibleShowsOnTheLevelsOfItsWindowWithItsChanceAndAlwaysDraws) {
    struct Case {
        const char* name;
        int32_t level, minLevel, maxLevel;
        float chance;
        float draw;  // the generator's next float draw
        bool shown;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    // A seed whose first draw we know.
    engine::Random probe(3);
    const float draw = probe.Value();
    ASSERT_GT(draw, 0.05f);
    ASSERT_LT(draw, 0.95f);
    const Case cases[] = {
        {"defaults", 3, 1, top, 1.0f, draw, true},
        {"below its first level", 4, 5, top, 1.0f, draw, false},
        {"on its first level", 5, 5, top, 1.0f, draw, true},
        {"on its last level", 9, 1, 9, 1.0f, draw, true},
        {"past its last level", 10, 1, 9, 1.0f, draw, false},
        {"chance just above the draw", 3, 1, top, draw + 0.01f, draw, true},
        {"chance at the draw: out", 3, 1, top, draw, draw, false},
        {"chance 0", 3, 1, top, 0.0f, draw, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(c.level);
        engine::Random::Shared().Seed(3);
        Collectible& orb = MakeCollectible({0.0f, 0.0f, 0.0f}, c.minLevel, c.maxLevel, c.chance);
        EXPECT_EQ(orb.Owner().ActiveSelf(), c.shown);
        // The draw is made whether or not the level allows it: the course's draws after it stay.
        engine::Random after(3);
        after.Value();
        EXPECT_EQ(engine::Random::Shared().NextUInt(), after.NextUInt());
        scene.Destroy(orb.Owner());
        Run(1);
    }
}

TEST_F(PickupsTest, AboutThreeInTenCollectiblesWithChanceThreeTenthsShow) {
    StoreLevel(1);
    engine::Random::Shared().Seed(11);
    int shown = 0;
    for (int i = 0; i < 400; ++i) shown += MakeCollectible({0.0f, -50.0f, 0.0f}, 1, 100, 0.3f).Owner().ActiveSelf();
    EXPECT_GT(shown, 90);
    EXPECT_LT(shown, 150);
}

TEST_F(PickupsTest, CollectiblesBobInPhaseWithinTheirRangeAndSpin) {
    StoreLevel(1);
    Collectible& first = MakeCollectible({0.0f, 0.0f, 0.0f});
    Run(17);
    Collectible& second = MakeCollectible({10.0f, 0.0f, 0.0f});  // made later: the same phase
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 150; ++i) {
        Run(1);
        const float a = first.visuals->GetTransform().LocalPosition().y;
        const float b = second.visuals->GetTransform().LocalPosition().y;
        EXPECT_FLOAT_EQ(a, b);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    // 0.5 m peak to peak about the authored 1.5 m, over more than a whole 2 s cycle.
    EXPECT_NEAR(low, 1.25f, 0.01f);
    EXPECT_NEAR(high, 1.75f, 0.01f);
    const double t = engine::Time::TimeSinceLevelLoad();
    EXPECT_NEAR(first.BobAt(t), first.visuals->GetTransform().LocalPosition().y - 1.5f, 1e-4f);
    // 90 degrees a second about its up axis.
    const glm::quat spin = first.visuals->GetTransform().LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(spin, glm::angleAxis(glm::radians(static_cast<float>(std::fmod(90.0 * t, 360.0))),
                                                       glm::vec3(0, 1, 0)))),
                1.0f, 1e-4f);
}

TEST_F(PickupsTest, ACollectibleWithoutACycleDoesNotBob) {
    StoreLevel(1);
    Collectible& still = MakeCollectible({0.0f, 0.0f, 0.0f}, 1, std::numeric_limits<int32_t>::max(), 1.0f, 0.0f);
    Run(30);
    const glm::vec3 p = still.visuals->GetTransform().LocalPosition();
    EXPECT_TRUE(Finite(p));
    EXPECT_EQ(p, glm::vec3(0.0f, 1.5f, 0.0f));
}

TEST_F(PickupsTest, ACollectibleShrinksAwayAndASecondCarStartsItOverFromFullSize) {
    StoreLevel(1);
    Collectible& orb = MakeCollectible({0.0f, 20.0f, 0.0f});
    const glm::vec3 full = orb.visuals->GetTransform().LocalScale();
    auto scale = [&] { return orb.visuals->GetTransform().LocalScale().x; };
    CarController& first = MakeCar({0.0f, 19.5f, 0.0f});  // starts inside the trigger
    Begin();
    Run(1);
    EXPECT_LT(scale(), full.x);
    Run(12);  // a quarter of a second: about half its size
    EXPECT_NEAR(scale(), full.x * 0.5f, 0.15f);
    Run(20);
    EXPECT_EQ(scale(), 0.0f);
    // Touching it changes nothing else, and its trigger stays: the next car shrinks it again
    // from full size.
    scene.Destroy(first.Owner());
    Run(1);
    MakeCar({0.0f, 19.5f, 0.0f});
    Run(2);
    EXPECT_GT(scale(), full.x * 0.8f);
    Run(40);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(PickupsTest, ABoostPadBoostsAnyCarThatDrivesOverItAndIgnoresProps) {
    engine::SceneObject& pad = MakeBox("Pad", {0.0f, 0.0f, 0.0f}, {8.0f, 2.0f, 8.0f}, 0, /*trigger=*/true);
    auto* boost = pad.AddComponent<PickupBoost>();
    boost->duration = 0.5f;
    boost->strentgh = 2.5f;
    CarController& player = MakeCar({-2.0f, -0.5f, 0.0f}, /*player=*/true);
    CarController& opponent = MakeCar({2.0f, -0.5f, 0.0f});
    player.SetBoost(1.0f);
    opponent.SetBoost(1.0f);
    // A prop: a body and a collider, no car.
    engine::SceneObject& crate = MakeBox("Crate", {0.0f, -0.5f, 3.0f}, {1.0f, 1.0f, 1.0f});
    crate.AddComponent<engine::PhysicsBody>()->SetUseGravity(false);
    Begin();
    Run(2);
    EXPECT_EQ(player.BoostValue(), 2.5f);
    EXPECT_EQ(opponent.BoostValue(), 2.5f);
    Run(30);  // past the half second: each car has the boost it had before
    EXPECT_EQ(player.BoostValue(), 1.0f);
    EXPECT_EQ(opponent.BoostValue(), 1.0f);
}

TEST_F(PickupsTest, AGateTakesOneOfItsMaterialsByTheCoursesDrawAndAnEmptyListStillDraws) {
    engine::Material orange, purple, teal;
    auto makeGate = [&](std::vector<engine::Material*> materials) {
        engine::SceneObject& gate = scene.CreateObject("Gate");
        gate.SetActive(false);
        auto* sign = scene.CreateObject("Sign", &gate).AddComponent<engine::MeshRenderer>();
        auto* board = scene.CreateObject("Board", &gate).AddComponent<engine::MeshRenderer>();
        auto* multiplier = gate.AddComponent<Multiplier>();
        multiplier->visuals = {sign, board};
        multiplier->materials = std::move(materials);
        gate.SetActive(true);
        return std::vector<engine::MeshRenderer*>{sign, board};
    };
    engine::Random::Shared().Seed(5);
    engine::Random expected(5);
    const int32_t pick = expected.Range(0, 3);
    const auto renderers = makeGate({&orange, &purple, &teal});
    engine::Material* picked[] = {&orange, &purple, &teal};
    for (const engine::MeshRenderer* r : renderers) EXPECT_EQ(r->SharedMaterial(), picked[pick]);

    // No materials: nothing to give, nothing out of range, and the draw is made all the same.
    const auto bare = makeGate({});
    expected.Range(0, 0);
    for (const engine::MeshRenderer* r : bare) EXPECT_EQ(r->SharedMaterial(), nullptr);
    EXPECT_EQ(engine::Random::Shared().NextUInt(), expected.NextUInt());
}

}  // namespace
}  // namespace race::test
