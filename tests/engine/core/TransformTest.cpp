#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, EulerConventionIsLeftHandedZThenXThenY) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;  // where +z ends up
        glm::vec3 right;    // where +x ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},    // roll: right side goes up
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}}, // pitch first, then yaw
    };
    for (const Case& c : cases) {
        const glm::quat q = Transform::Euler(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(q * glm::vec3(1, 0, 0), c.right);
    }
}

TEST(Transform, EulerRoundTripsInZeroTo360) {
    const glm::vec3 angles[] = {{10, 20, 30}, {350, 5, 270}, {45, 300, 0}, {80, 170, 190}};
    for (const glm::vec3& a : angles) {
        const glm::vec3 back = Transform::ToEuler(Transform::Euler(a));
        ExpectNear(back, a, 1e-2f);
        EXPECT_LT(Transform::Angle(Transform::Euler(back), Transform::Euler(a)), 1e-2f);
    }
    ExpectNear(Transform::ToEuler(Transform::Euler({-10, 0, 0})), {350, 0, 0}, 1e-2f);
}

TEST(Transform, WorldPoseFollowsTheParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.GetTransform().SetPosition({10, 0, -4});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});

    // Reparenting keeps the world pose.
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), {10, 0, -4});
    ExpectNear(child.GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
}

TEST(Transform, LookRotateTowardsAndAround) {
    const glm::quat look = Transform::LookRotation({1, 0, 0});
    ExpectNear(look * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(look * glm::vec3(0, 1, 0), {0, 1, 0});
    ExpectNear(Transform::LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});  // up == forward

    const glm::quat from = Transform::Euler({0, 0, 0});
    const glm::quat to = Transform::Euler({0, 90, 0});
    EXPECT_NEAR(Transform::Angle(Transform::RotateTowards(from, to, 30), from), 30, 1e-3);
    EXPECT_NEAR(Transform::Angle(Transform::RotateTowards(from, to, 120), to), 0, 1e-3);

    Scene scene;
    Transform& t = scene.CreateObject("O").GetTransform();
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});

    t.LookAt({0, 0, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
}

TEST(Transform, ChangeStampSeesAncestorMoves) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    const uint64_t before = child.GetTransform().WorldChangeStamp();
    parent.GetTransform().SetPosition({0, 1, 0});
    EXPECT_GT(child.GetTransform().WorldChangeStamp(), before);
}

}  // namespace
}  // namespace engine
