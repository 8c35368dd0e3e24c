// The game's single-shot actions and the hit-point holder: damage rounded up to whole points,
// a die action that fires on every hit that leaves none, SetHitPoints carrying the damage
// over, spawning at a contact (and on the road, whose normal is straight up), breaking a joint
// and destroying an object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "hazards/DamageAction.h"
#include "hazards/DestroyJointAction.h"
#include "hazards/DestroyObjectAction.h"
#include "hazards/HitPointsDamageable.h"
#include "hazards/SpawnTemplateAction.h"
#include "hazards/Turning.h"
#include "level/LevelChunk.h"
#include "tests/hazards/HazardTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The actions are components triggered by hand with a root, origin, target and extra data, and
// their effect is read straight after; a frame is run where a destroyed object or component has to
// be gone. Holder gives the damage tests a crate whose recording die action shows how often and
// with whom it fired. SpawnActionTest adds a loaded template and a spawner whose pose differs from
// the contacts used, so that a test can tell which of the two placed the effect.
class DamageActionsTest : public HazardTest {
protected:
    // A holder of `points` hit points whose die action records.
    HitPointsDamageable& Holder(int32_t points, RecordingAction** died = nullptr) {
        engine::SceneObject& object = scene.CreateObject("Crate");
        auto* holder = object.AddComponent<HitPointsDamageable>();
        holder->maxHitPoints = points;
        holder->Awake();  // the count fills when created; the field was set after that here
        auto* record = object.AddComponent<RecordingAction>();
        holder->OnDieAction = record;
        if (died) *died = record;
        return *holder;
    }
};

TEST_F(DamageActionsTest, DamageIsRoundedUpToWholePoints) {
    struct Case {
        const char* name;
        float damage, multiplier;
        int32_t left;  // of 10
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The multiplier comes before the rounding, and rounding goes up: 1.2 × 2 = 2.4 becomes 3 and
    // leaves 7, while rounding 1.2 first would take 4. Upwards also turns -1.5 into -1. NaN and
    // 1e30 have no int32_t to become, so each has a fixed outcome, and 10 less a billion still
    // fits the count.
    for (const Case& c : {Case{"1.2 × 2 = 2.4 takes 3", 1.2f, 2.0f, 7}, Case{"2.1 takes 3", 2.1f, 1.0f, 7},
                          Case{"a whole 2 takes 2", 2.0f, 1.0f, 8}, Case{"-1.5 takes -1: it heals", -1.5f, 1.0f, 11},
                          Case{"0.01 still takes one", 0.01f, 1.0f, 9}, Case{"no number takes none", nan, 1.0f, 10},
                          Case{"beyond a billion counts a billion", 1e30f, 1.0f, 10 - 1000000000}}) {
        SCOPED_TRACE(c.name);
        HitPointsDamageable& holder = Holder(10);
        auto& damage = Make<DamageAction>("Damage");
        damage.parameters.Damage = c.damage;
        damage.parameters.DamageMultiplier = c.multiplier;
        damage.Trigger({}, {}, ObjectRef(&holder.Owner()), {});
        EXPECT_EQ(holder.currentHitPoints, c.left);
    }
}

TEST_F(DamageActionsTest, DamageLeavesAloneWhatCannotTakeIt) {
    auto& damage = Make<DamageAction>("Damage");
    damage.parameters.Damage = 5.0f;
    engine::SceneObject& rock = scene.CreateObject("Rock");
    damage.Trigger({}, {}, ObjectRef(&rock), {});
    damage.Trigger({}, {}, {}, {});
    HitPointsDamageable& crate = Holder(3);
    rock.SetParent(&crate.Owner());  // a holder above the target is not the target's
    damage.Trigger({}, {}, ObjectRef(&rock), {});
    // Had the search climbed from the rock to its parent, 5 points would have gone and left -2.
    EXPECT_EQ(crate.currentHitPoints, 3);
}

TEST_F(DamageActionsTest, TheDieActionFiresOnEveryHitThatLeavesNone) {
    RecordingAction* died = nullptr;
    HitPointsDamageable& holder = Holder(3, &died);
    holder.TakeDamage(1.0f);
    holder.TakeDamage(1.0f);
    EXPECT_THAT(died->fired, IsEmpty());
    holder.TakeDamage(1.0f);
    ASSERT_THAT(died->fired, SizeIs(1));
    EXPECT_EQ(died->fired[0].root, &holder.Owner());
    EXPECT_EQ(died->fired[0].origin, &holder.Owner());
    EXPECT_EQ(died->fired[0].target, &holder.Owner());
    EXPECT_THAT(died->fired[0].extraData, IsEmpty());
    holder.TakeDamage(1.0f, true);  // no dead state: again
    EXPECT_THAT(died->fired, SizeIs(2));
    // The count is not held at zero: four hits of one point each from 3 leave -1.
    EXPECT_EQ(holder.currentHitPoints, -1);
}

TEST_F(DamageActionsTest, SetHitPointsCarriesTheDamageTakenOver) {
    struct Case {
        const char* name;
        int32_t max, damage, set;
        int32_t left;
        bool dies;
    };
    // What is left is the new maximum less the damage taken so far: 10 - 3 = 7, 3 - 3 = 0, 0 - 0 =
    // 0, and with two points healed 4 + 2 = 6, above the maximum. At zero the die action fires
    // from SetHitPoints itself.
    for (const Case& c : {Case{"2 of 5 set to 10 is 7 of 10", 5, 3, 10, 7, false},
                          Case{"2 of 5 set to 3 is none left", 5, 3, 3, 0, true},
                          Case{"an undamaged holder set to 0 dies at once", 5, 0, 0, 0, true},
                          Case{"a healed holder keeps its extra points", 5, -2, 4, 6, false}}) {
        SCOPED_TRACE(c.name);
        RecordingAction* died = nullptr;
        HitPointsDamageable& holder = Holder(c.max, &died);
        // None of these hits kills (3 of 5 leaves 2), so a recorded death can come from
        // SetHitPoints alone.
        if (c.damage != 0) holder.TakeDamage(static_cast<float>(c.damage));
        holder.SetHitPoints(c.set);
        EXPECT_EQ(holder.maxHitPoints, c.set);
        EXPECT_EQ(holder.currentHitPoints, c.left);
        EXPECT_EQ(died->fired.size(), c.dies ? 1u : 0u);
    }
}

class SpawnActionTest : public DamageActionsTest {
protected:
    SpawnActionTest() {
        Load({{"spark", R"({"root": {"name": "Spark", "children": [{"name": "Glow"}]}})"}});
        engine::SceneObject& object = scene.CreateObject("Spawner");
        // Turned by 90 degrees about y the spawner faces +x, unlike the contact normals below,
        // which makes its own pose easy to recognise.
        object.GetTransform().SetPositionAndRotation({4, 1, 9}, engine::Transform::Euler({0, 90, 0}));
        spawn = object.AddComponent<SpawnTemplateAction>();
        spawn->parameters.Template = &Template("spark");
    }
    // Looks at the scene's roots alone, so an effect spawned under a chunk has to be sought among
    // the chunk's children.
    std::vector<engine::SceneObject*> Sparks() const {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* root : scene.Roots())
            if (root->Name() == "Spark") found.push_back(root);
        return found;
    }
    SpawnTemplateAction* spawn = nullptr;
};

TEST_F(SpawnActionTest, SpawnsAtTheContactFacingAwayFromTheSurface) {
    // The normal's length of 2 must not matter: it gives the direction in which the effect faces,
    // and world up settles the roll.
    spawn->Trigger({}, {}, {}, ContactData({1, 2, 3}, {0, 0, -2}));  // a wall facing back up the course
    ASSERT_THAT(Sparks(), SizeIs(1));
    const engine::Transform& t = Sparks()[0]->GetTransform();
    EXPECT_EQ(t.Position(), glm::vec3(1, 2, 3));
    EXPECT_LT(turning::AngleBetween(t.Forward(), {0, 0, -1}), 1e-3f);
    EXPECT_LT(turning::AngleBetween(t.Up(), {0, 1, 0}), 1e-3f);
}

TEST_F(SpawnActionTest, OnTheRoadItsUpLooksDownTheCourse) {
    // The road's normal is world up, which names no heading: a plain look rotation with world
    // up as up has no answer there.
    spawn->Trigger({}, {}, {}, ContactData({0, 0, 20}, {0, 1, 0}));
    ASSERT_THAT(Sparks(), SizeIs(1));
    const engine::Transform& t = Sparks()[0]->GetTransform();
    const glm::quat r = t.Rotation();
    // With forward parallel to up their cross product is zero, and normalising that gives NaN; the
    // effect takes +z as its up instead.
    EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
    EXPECT_LT(turning::AngleBetween(t.Forward(), {0, 1, 0}), 1e-3f);
    EXPECT_LT(turning::AngleBetween(t.Up(), {0, 0, 1}), 1e-3f);
    // The child has no rotation of its own in the template, so it shows that the parent's reaches
    // it.
    EXPECT_LT(turning::AngleBetween(Sparks()[0]->Find("Glow")->GetTransform().Up(), {0, 0, 1}), 1e-3f);
}

TEST_F(SpawnActionTest, FixedPositionSpawnsAtTheActionsOwnPose) {
    spawn->parameters.FixedPosition = true;
    spawn->Trigger({}, {}, {}, {});
    ASSERT_THAT(Sparks(), SizeIs(1));
    EXPECT_EQ(Sparks()[0]->GetTransform().Position(), glm::vec3(4, 1, 9));
    EXPECT_LT(turning::AngleBetween(Sparks()[0]->GetTransform().Forward(), {1, 0, 0}), 1e-3f);
}

TEST_F(SpawnActionTest, WithoutAContactNothingIsSpawned) {
    engine::LogCapture log;
    // No value, one and three are passed over in silence; two values are taken for a contact, so
    // two of the wrong type are reported. Hence the check for no errors before the last trigger.
    spawn->Trigger({}, {}, {}, {});
    spawn->Trigger({}, {}, {}, {glm::vec3(1, 0, 0)});
    spawn->Trigger({}, {}, {}, {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)});
    EXPECT_THAT(log.Errors(), IsEmpty());
    spawn->Trigger({}, {}, {}, {1.0f, 2.0f});
    EXPECT_THAT(log.Errors(), ElementsAre("Spawner (SpawnTemplateAction): extraData holds two values that are not a "
                                          "point and a normal; nothing spawned"));
    EXPECT_THAT(Sparks(), IsEmpty());
}

TEST_F(SpawnActionTest, WhatIsSpawnedInAChunkGoesWithTheChunk) {
    engine::SceneObject& chunk = scene.CreateObject("Chunk");
    chunk.AddComponent<level::LevelChunk>();
    chunk.GetTransform().SetPosition({0, -5, 100});
    // The spawner sits two levels below the chunk, yet the effect has to go to the chunk itself,
    // next to the turret, as its second child.
    spawn->Owner().SetParent(&scene.CreateObject("Turret", &chunk));
    spawn->Trigger({}, {}, {}, ContactData({1, 2, 3}, {0, 1, 0}));
    ASSERT_EQ(chunk.Children().size(), 2u);
    engine::SceneObject& spark = *chunk.Children()[1];
    EXPECT_EQ(spark.Name(), "Spark");
    // Taken as local to the chunk at (0, -5, 100), the contact would end up at (1, -3, 103).
    EXPECT_EQ(spark.GetTransform().Position(), glm::vec3(1, 2, 3));  // the contact is in world space
    scene.Destroy(chunk);
    RunFrames(1);
    EXPECT_THAT(Sparks(), IsEmpty());
    EXPECT_EQ(scene.Find("Chunk"), nullptr);
}

TEST_F(DamageActionsTest, DestroyJointBreaksTheFirstActiveJointAndKeepsTheObject) {
    engine::SceneObject& wall = scene.CreateObject("Wall");
    // Hidden is created before the brick, so a search that ignored the active state would reach
    // its joint first.
    engine::SceneObject& hidden = scene.CreateObject("Hidden", &wall);
    engine::SceneObject& brick = scene.CreateObject("Brick", &wall);
    for (engine::SceneObject* o : {&hidden, &brick}) {
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::PhysicsBody>();
        o->AddComponent<engine::FixedJoint>();
    }
    hidden.SetActive(false);
    auto& destroy = Make<DestroyJointAction>("Break");
    // The wall itself has no joint; the action has to look below its target.
    destroy.Trigger({}, {}, ObjectRef(&wall), {});
    EXPECT_FALSE(brick.GetComponent<engine::FixedJoint>());  // on its way out, holding nothing
    RunFrames(1);
    EXPECT_EQ(brick.GetComponents<engine::FixedJoint>().size(), 0u);
    EXPECT_EQ(hidden.GetComponents<engine::FixedJoint>().size(), 1u);
    EXPECT_NE(scene.Find("Wall/Brick"), nullptr);
    destroy.Trigger({}, {}, ObjectRef(&brick), {});  // no joint left: nothing
}

TEST_F(DamageActionsTest, DestroyObjectTakesTheTargetOrTheObjectNamed) {
    engine::SceneObject& a = scene.CreateObject("A");
    engine::SceneObject& b = scene.CreateObject("B");
    auto& destroy = Make<DestroyObjectAction>("Destroy");
    // UseTarget is left at its default here, which takes the target; after that the named object
    // is taken with no target given at all.
    destroy.Trigger({}, {}, ObjectRef(&a), {});
    destroy.parameters.UseTarget = false;
    destroy.parameters.ToDestroy = ObjectRef(&b);
    destroy.Trigger({}, {}, {}, {});
    RunFrames(1);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(scene.Find("B"), nullptr);
}

}  // namespace
}  // namespace hazards::test
