/*
 * Checks that bodies moving so far per step that they could jump a thin obstacle are still stopped
 * by solids and noticed by triggers. The first test fires a ball and two car-sized boxes at each
 * obstacle from MakeWall and looks at where they end up. The Gate fixture sends a ball at a
 * trigger while a recorder on each side writes to its own journal, so the order and number of
 * enters and exits can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::MakeBall;
using testing::MakeBox;
using testing::PhysicsRecorder;
using testing::RunSteps;

using Journal = std::vector<std::string>;

// Failure traces print the value as a number: 0 is ThinBox, 1 is Mesh, 2 is KinematicBox.
enum class Obstacle { ThinBox, Mesh, KinematicBox };

void MakeWall(Scene& scene, Obstacle obstacle, float z) {
    switch (obstacle) {
        case Obstacle::ThinBox: MakeBox(scene, "Wall", {0, 0, z}, {10, 10, 0.1f}); break;
        case Obstacle::Mesh:
            // Both triangles wind the same way, with right-hand normals along +z, the direction of
            // travel, so bodies meet the sheet from behind.
            testing::AddMesh(scene.CreateObject("Wall"), {{-5, -5, z}, {5, -5, z}, {-5, 5, z}, {5, 5, z}}, {0, 1, 2, 1, 3, 2});
            break;
        case Obstacle::KinematicBox:
            MakeBox(scene, "Wall", {0, 0, z}, {10, 10, 0.1f}).AddComponent<PhysicsBody>()->SetKinematic(true);
            break;
    }
}

// 100 m/s is 2 m a step: more than a small ball, a car's height or width, or the wall.
TEST(PhysicsFastBodies, AFastBodyStopsAtThinWallsMeshesAndKinematicBodies) {
    struct Body {
        const char* what;
        glm::vec3 box;  // 0: a ball of 0.1 m radius
    };
    const Body bodies[] = {{"0.2 m ball", {0, 0, 0}}, {"car head-on at its height", {4, 2, 1}}, {"car side-on", {4, 1, 2}}};
    for (const Body& body : bodies)
        for (const Obstacle obstacle : {Obstacle::ThinBox, Obstacle::Mesh, Obstacle::KinematicBox}) {
            SCOPED_TRACE(::testing::Message() << body.what << ", obstacle " << static_cast<int>(obstacle));
            Scene scene;
            PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
            MakeWall(scene, obstacle, 5.0f);
            SceneObject& object = body.box == glm::vec3(0.0f) ? MakeBall(scene, "Body", {0, 0, 0}, 0.1f)
                                                                : MakeBox(scene, "Body", {0, 0, 0}, body.box);
            auto* rigid = object.GetComponent<PhysicsBody>();
            if (!rigid) rigid = object.AddComponent<PhysicsBody>();
            rigid->SetMass(1000.0f);
            rigid->SetVelocity({0, 0, 100});
            // Unstopped, ten steps would carry the body 20 m, four times the distance to the wall.
            RunSteps(scene, 10);
            EXPECT_LT(object.GetTransform().Position().z, 5.0f);
        }
}

struct Gate {
    Gate(float speed, float thickness, float radius) {
        PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
        gate = &MakeBox(scene, "Gate", {0, 0, 10.0f}, {10, 10, thickness}, true);
        gate->AddComponent<PhysicsRecorder>(gateLog);
        ball = &MakeBall(scene, "Ball", {0, 0, 0}, radius);
        ball->AddComponent<PhysicsRecorder>(ballLog);
        ball->GetComponent<PhysicsBody>()->SetVelocity({0, 0, speed});
    }
    // Declared before scene so that they are destroyed after it: the recorders living in the scene
    // write into them.
    Journal gateLog, ballLog;
    Scene scene;
    SceneObject* gate;
    SceneObject* ball;
};

// Finish lines, gates and pickups are thin triggers crossed at speed: found along the path.
TEST(PhysicsFastBodies, ACrossingGivesOneEnterAndOneExitInOrderAtAnySpeed) {
    // At 60 m/s a step is 1.2 m and takes the ball from z = 9.6 to 10.8, but the 0.1 m ball
    // touches the thin gate only between 9.8 and 10.2. No step ends inside, so enter and exit must
    // both come from the path between.
    for (const float speed : {10.0f, 60.0f, 100.0f})
        for (const float thickness : {0.2f, 2.0f})
            for (const float radius : {0.5f, 0.1f}) {
                SCOPED_TRACE(::testing::Message() << speed << " m/s, " << thickness << " m gate, radius " << radius);
                Gate g(speed, thickness, radius);
                RunSteps(g.scene, static_cast<int>(20.0f / (speed * testing::Step)) + 2);
                EXPECT_GT(g.ball->GetTransform().Position().z, 15.0f);
                EXPECT_THAT(g.gateLog, ElementsAre("enter Ball", "exit Ball"));
                EXPECT_THAT(g.ballLog, ElementsAre("enter Gate", "exit Gate"));
            }
}

TEST(PhysicsFastBodies, ATeleportAcrossAGateIsNoCrossingAndAHookMayEndTheGateMidCrossing) {
    {
        Gate g(0.0f, 0.2f, 0.5f);
        RunSteps(g.scene, 1);
        // Jumps from z = 0 over the gate at 10 with zero velocity, so neither side may hear of a
        // crossing.
        g.ball->GetTransform().SetPosition({0, 0, 20});
        RunSteps(g.scene, 3);
        EXPECT_THAT(g.gateLog, ::testing::IsEmpty());
    }
    {
        // A pickup that takes itself away when touched still tells the body it was left.
        Gate g(100.0f, 0.2f, 0.5f);
        g.gate->GetComponent<PhysicsRecorder>()->onEnter = [&g](Collider&) { g.scene.Destroy(*g.gate); };
        RunSteps(g.scene, 12);
        EXPECT_THAT(g.gateLog, ElementsAre("enter Ball"));
        EXPECT_THAT(g.ballLog, ElementsAre("enter Gate", "exit Gate"));
    }
}

}  // namespace
}  // namespace engine
