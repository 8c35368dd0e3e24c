// A world that starts afresh steps exactly as a world built with only what it holds, in the
// same order: bodies that came and went before leave nothing behind (Bullet's lists, pairs,
// contacts, broadphase tree, sleep timers).
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;
using testing::RunSteps;

// A heap of balls dropped into a walled box: many contacts each step, whose solving order
// shows in the last bits within a few steps.
constexpr int Balls = 8;

glm::vec3 StartOf(int ball) {
    return {0.3f * static_cast<float>(ball % 3) - 0.3f, 0.6f + 1.05f * static_cast<float>(ball),
            0.2f * static_cast<float>(ball % 2)};
}

void Walls(Scene& scene) {
    MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
    MakeBox(scene, "Left", {-1.6f, 2, 0}, {0.2f, 4, 6});
    MakeBox(scene, "Right", {1.6f, 2, 0}, {0.2f, 4, 6});
    MakeBox(scene, "Back", {0, 2, -1.6f}, {6, 4, 0.2f});
    MakeBox(scene, "Front", {0, 2, 1.6f}, {6, 4, 0.2f});
}

// Where every ball is after each of `steps` steps, from their starting places.
std::vector<glm::vec3> DropBalls(Scene& scene, const std::vector<PhysicsBody*>& balls, int steps) {
    for (size_t i = 0; i < balls.size(); ++i) {
        balls[i]->GetTransform().SetPositionAndRotation(StartOf(static_cast<int>(i)), glm::quat(1, 0, 0, 0));
        balls[i]->SetVelocity({0.5f, 0, -0.25f});
        balls[i]->SetAngularVelocity({0, 0, 0});
    }
    PhysicsWorld::Of(scene).StartAfresh();
    std::vector<glm::vec3> path;
    for (int step = 0; step < steps; ++step) {
        RunSteps(scene, 1);
        for (PhysicsBody* ball : balls) path.push_back(ball->GetTransform().Position());
    }
    return path;
}

TEST(PhysicsAfresh, AWorldWithAPastStepsAsOneBuiltAnew) {
    std::vector<glm::vec3> fresh, again;
    {
        Scene scene;
        Walls(scene);
        std::vector<PhysicsBody*> balls;
        for (int i = 0; i < Balls; ++i)
            balls.push_back(MakeBall(scene, "Ball", StartOf(i), 0.5f).GetComponent<PhysicsBody>());
        fresh = DropBalls(scene, balls, 120);
    }
    {
        Scene scene;
        Walls(scene);
        // A past: more balls than now, piled and settled, some gone, the walls moved by hand
        // and put back.
        std::vector<SceneObject*> past;
        for (int i = 0; i < Balls + 4; ++i) past.push_back(&MakeBall(scene, "Past", StartOf(i), 0.5f));
        RunSteps(scene, 200);
        for (int i = 0; i < Balls + 4; i += 3) scene.Destroy(*past[static_cast<size_t>(i)]);
        std::vector<std::pair<SceneObject*, glm::vec3>> walls;
        for (SceneObject* object : scene.Roots())
            if (object->Name() != "Past") walls.emplace_back(object, object->GetTransform().Position());
        for (auto& [wall, at] : walls) wall->GetTransform().SetPosition(at + glm::vec3(0, 0.25f, 0));
        RunSteps(scene, 30);
        for (auto& [wall, at] : walls) wall->GetTransform().SetPosition(at);
        RunSteps(scene, 30);
        std::vector<PhysicsBody*> balls;
        for (int i = 0; i < Balls + 4; ++i)
            if (i % 3 != 0) balls.push_back(past[static_cast<size_t>(i)]->GetComponent<PhysicsBody>());
        ASSERT_EQ(balls.size(), static_cast<size_t>(Balls));
        again = DropBalls(scene, balls, 120);
    }
    ASSERT_EQ(fresh.size(), again.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_EQ(fresh[i], again[i]) << "ball " << i % Balls << " after step " << i / Balls + 1;
}

}  // namespace
}  // namespace engine
