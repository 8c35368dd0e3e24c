// Shells: fired from the muzzle (or a point) with an offset, facing as the shooter faces; a
// flight without gravity; one hit reaction with the contact, however often it touches; gone
// after its reaction and DisableTime, after its lifetime when it hits nothing, or with the
// chunk it was fired in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "hazards/Projectile.h"
#include "hazards/ProjectileAction.h"
#include "hazards/Turning.h"
#include "level/LevelChunk.h"
#include "tests/hazards/HazardTestKit.h"

namespace hazards::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A ball of a shell; its hit reaction records and takes `frames` frames.
std::string Shell(int frames, const std::string& onHit = R"("Hit")") {
    return R"({"root": {"name": "Shell", "components": [
      {"type": "PhysicsBody", "mass": 2},
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "Projectile", "OnHitAction": )" + onHit + R"(, "lifetime": 4}],
      "children": [{"name": "Hit", "components": [{"type": "RecordingAction", "frames": )" + std::to_string(frames) + "}]}]}}";
}

class ProjectileTest : public HazardTest {
protected:
    ProjectileTest() {
        Load({{"shell", Shell(10)}, {"dud", Shell(0, "null")}});
        engine::SceneObject& turret = scene.CreateObject("Turret");
        turret.GetTransform().SetPosition({0, 2, 0});
        engine::SceneObject& head = scene.CreateObject("Head", &turret);
        head.GetTransform().SetLocalRotation(engine::Transform::Euler({0, 90, 0}));  // aimed along +x
        fire = head.AddComponent<ProjectileAction>();
        fire->parameters.ProjectileTemplate = engine::TemplateRef<IProjectile>(&Template("shell"));
        fire->parameters.Speed = 20.0f;
        fire->parameters.DisableTime = 0.5f;
    }
    engine::SceneObject* Shot() const { return scene.Find("Shell"); }
    RecordingAction* HitOf(const engine::SceneObject& shell) const {
        return shell.Find("Hit")->GetComponent<RecordingAction>();
    }
    // A wall across +x, `x` metres out.
    engine::SceneObject& Wall(float x) {
        engine::SceneObject& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetPosition({x, 2, 0});
        wall.AddComponent<engine::BoxCollider>()->SetSize({1, 10, 10});
        return wall;
    }
    ProjectileAction* fire = nullptr;
};

TEST_F(ProjectileTest, FiresFromTheMuzzlePlusTheOffsetFacingAsTheShooterFaces) {
    fire->parameters.PositionOffset = {0, 1, 0};
    engine::SceneObject& root = scene.CreateObject("Root");
    fire->Trigger(ObjectRef(&root), ObjectRef(&fire->Owner()), {}, {});
    ASSERT_NE(Shot(), nullptr);
    auto* shell = Shot()->GetComponent<Projectile>();
    EXPECT_EQ(Shot()->GetTransform().Position(), glm::vec3(0, 3, 0));
    EXPECT_LT(turning::AngleBetween(Shot()->GetTransform().Forward(), {1, 0, 0}), 1e-3f);
    EXPECT_EQ(shell->root, &root);
    EXPECT_EQ(shell->origin, &fire->Owner());
    EXPECT_EQ(shell->disableTime, 0.5f);
    EXPECT_FALSE(shell->body->UseGravity());
    EXPECT_LT(glm::distance(shell->body->Velocity(), glm::vec3(20, 0, 0)), 1e-4f);

    RunSeconds(0.5);  // straight on, no fall
    EXPECT_NEAR(Shot()->GetTransform().Position().x, 10.0f, 0.05f);
    EXPECT_NEAR(Shot()->GetTransform().Position().y, 3.0f, 1e-3f);
}

TEST_F(ProjectileTest, FiresFromAMuzzleOrFromThePointGiven) {
    engine::SceneObject& muzzle = scene.CreateObject("Muzzle");
    muzzle.GetTransform().SetPosition({5, 5, 5});
    fire->parameters.Origin = ObjectRef(&muzzle);
    fire->Trigger({}, {}, {}, {});
    EXPECT_EQ(scene.Roots().back()->GetTransform().Position(), glm::vec3(5, 5, 5));

    fire->parameters.FixedPosition = false;
    fire->parameters.PositionOffset = {0, 0, 1};
    fire->Trigger({}, {}, {}, {glm::vec3(-3, 0, 0)});
    EXPECT_EQ(scene.Roots().back()->GetTransform().Position(), glm::vec3(-3, 0, 1));

    engine::LogCapture log;
    const size_t before = scene.Roots().size();
    fire->Trigger({}, {}, {}, {});
    EXPECT_THAT(log.Errors(), ElementsAre("Head (ProjectileAction): FixedPosition is off and extraData holds no point "
                                          "to fire from; nothing fired"));
    EXPECT_EQ(scene.Roots().size(), before);
}

TEST_F(ProjectileTest, OneHitOneReactionWithTheContactThenItGoes) {
    engine::SceneObject& wall = Wall(6.0f);
    engine::SceneObject& floor = scene.CreateObject("Floor");  // what it drops onto after the hit
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::SceneObject& root = scene.CreateObject("Root");
    fire->Trigger(ObjectRef(&root), ObjectRef(&fire->Owner()), {}, {});
    engine::SceneObject& shell = *Shot();
    RunSeconds(0.5);  // it reached the wall 5.25 m out after about a quarter of a second
    RecordingAction* hit = HitOf(shell);
    ASSERT_THAT(hit->fired, SizeIs(1));
    EXPECT_EQ(hit->fired[0].root, &root);
    EXPECT_EQ(hit->fired[0].origin, &fire->Owner());
    EXPECT_EQ(hit->fired[0].target, &wall);
    const auto point = VectorAt(hit->fired[0].extraData, 0);
    const auto normal = VectorAt(hit->fired[0].extraData, 1);
    ASSERT_TRUE(point && normal);
    EXPECT_NEAR(point->x, 5.5f, 0.05f);  // on the wall's face
    EXPECT_LT(turning::AngleBetween(*normal, {-1, 0, 0}), 1.0f);  // out of the wall, at the shell
    EXPECT_TRUE(shell.GetComponent<Projectile>()->used);
    EXPECT_TRUE(shell.GetComponent<Projectile>()->body->UseGravity());  // it drops and bounces about

    // Its reaction took 10 frames; 0.5 s later it is gone, whatever it touched meanwhile. The
    // removal falls on a frame's edge, where the clock's sums may land either side: it is
    // looked at a frame before and a frame after, and the shell only while it is there.
    const double removal = hit->fired[0].time + 10 * Frame + 0.5;
    while (engine::Time::ScaledTime() < removal - 1.5 * Frame) {
        ASSERT_NE(Shot(), nullptr);
        RunFrames(1);
    }
    ASSERT_NE(Shot(), nullptr);
    EXPECT_LT(shell.GetTransform().Position().y, 0.5f);  // it lies on the floor, reacting no more
    EXPECT_THAT(hit->fired, SizeIs(1));
    RunFrames(2);
    EXPECT_EQ(Shot(), nullptr);
}

TEST_F(ProjectileTest, AShellWithoutAHitReactionSaysSoAndStaysWhereItHit) {
    fire->parameters.ProjectileTemplate = engine::TemplateRef<IProjectile>(&Template("dud"));
    Wall(3.0f);
    engine::LogCapture log;
    fire->Trigger({}, {}, {}, {});
    RunSeconds(2.0);
    EXPECT_THAT(log.Errors(), ElementsAre("Shell (Projectile): no OnHitAction; the projectile stays where it hit"));
    EXPECT_NE(Shot(), nullptr);
}

TEST_F(ProjectileTest, AShellThatHitsNothingGoesAfterItsLifetime) {
    fire->Trigger({}, {}, {}, {});
    RunSeconds(4.0 - 2 * Frame);
    EXPECT_NE(Shot(), nullptr);
    RunSeconds(3 * Frame);
    EXPECT_EQ(Shot(), nullptr);
}

TEST_F(ProjectileTest, AShellFiredInAChunkGoesWithTheChunk) {
    engine::SceneObject& chunk = scene.CreateObject("Chunk");
    chunk.AddComponent<level::LevelChunk>();
    scene.Find("Turret")->SetParent(&chunk);
    fire->Trigger({}, {}, {}, {});
    RunSeconds(0.2);
    ASSERT_EQ(chunk.Children().size(), 2u);
    const engine::Ref<engine::SceneObject> shell(chunk.Children()[1]);
    EXPECT_NEAR(shell->GetTransform().Position().x, 4.0f, 0.05f);  // it flies in world space
    scene.Destroy(chunk);
    RunFrames(1);
    EXPECT_FALSE(shell);
}

}  // namespace
}  // namespace hazards::test
