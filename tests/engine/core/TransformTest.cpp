/*
 * Checks the pose maths of Transform by its results: first the static quaternion helpers on their
 * own, then transforms of objects in a Scene, where a child's world pose is its local pose carried
 * through its ancestors. Angles are in degrees, +z is forward, and vectors are compared with
 * ExpectNear. Each test that needs objects builds its own Scene, so nothing carries over between
 * tests. Within a test the order of writes and reads matters, because reading a world pose fills
 * caches that a later write has to make stale.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Compares component by component, so a failure shows which axis is off. The tolerance is
// absolute; angles that went through a quaternion and back need the looser 1e-2.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The last case is the one that fixes the order of pitch and yaw: pitch takes +z to -y and the yaw
// about y leaves it there. With yaw first, +z would go to +x and the pitch about x would not move
// it.
TEST(Transform, EulerConventionIsLeftHandedZThenXThenY) {
    struct Case {
        // In degrees: x is pitch, y is yaw, z is roll.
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
        // Two turned axes are enough to pin the rotation down, since the third follows from them.
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
        ExpectNear(q * glm::vec3(1, 0, 0), c.right);
    }
}

// One rotation has more than one set of Euler angles. Each x here is within 90 degrees of level,
// so the same three numbers can be expected back; a pitch of 100 could just as well return as 80
// with yaw and roll turned by 180.
TEST(Transform, EulerRoundTripsInZeroTo360) {
    const glm::vec3 angles[] = {{10, 20, 30}, {350, 5, 270}, {45, 300, 0}, {80, 170, 190}};
    for (const glm::vec3& a : angles) {
        const glm::vec3 back = Transform::ToEuler(Transform::Euler(a));
        ExpectNear(back, a, 1e-2f);
        EXPECT_LT(Transform::Angle(Transform::Euler(back), Transform::Euler(a)), 1e-2f);
    }
    // A negative angle comes back wrapped into the range: -10 + 360 = 350.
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
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and then moved by
    // the parent's 10 to reach 12.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    // The inverse undoes those steps backwards: minus 10 leaves (2, 0, 0), turning back gives (0,
    // 0, 2), and halving gives (0, 0, 1).
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // A world position is stored as a local one: the offset from the parent is (0, 0, -4), turned
    // back it is (4, 0, 0), and divided by the scale it is (2, 0, 0).
    child.GetTransform().SetPosition({10, 0, -4});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});

    // Reparenting keeps the world pose.
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), {10, 0, -4});
    // Without a parent the local values must carry the whole pose, so the inherited scale and yaw
    // move into the child itself.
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
    // The turn is 90 degrees and the limit 30, so the result lies 30 from the start. A limit of
    // 120 stops at the target and does not overshoot.
    EXPECT_NEAR(Transform::Angle(Transform::RotateTowards(from, to, 30), from), 30, 1e-3);
    EXPECT_NEAR(Transform::Angle(Transform::RotateTowards(from, to, 120), to), 0, 1e-3);

    Scene scene;
    Transform& t = scene.CreateObject("O").GetTransform();
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // The orbit moves the position and turns the object by the same angle, so both are checked.
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});

    t.LookAt({0, 0, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
}

// World poses are cached; every way a pose can change must reach the descendants' caches.
TEST(Transform, CachedWorldPosesFollowEveryChange) {
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& middle = scene.CreateObject("Middle", &root);
    SceneObject& leaf = scene.CreateObject("Leaf", &middle);
    SceneObject& other = scene.CreateObject("Other");
    middle.GetTransform().SetLocalPosition({0, 0, 1});
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.GetTransform().Position(), {0, 0, 2});  // the caches are filled

    root.GetTransform().SetLocalPosition({5, 0, 0});
    ExpectNear(leaf.GetTransform().Position(), {5, 0, 2});
    root.GetTransform().SetLocalEulerAngles({0, 90, 0});
    root.GetTransform().SetLocalPosition({6, 0, 0});  // a second write before any read
    // Both writes must show: the yaw turns the leaf's offset (0, 0, 2) into (2, 0, 0), and the
    // root adds 6.
    ExpectNear(leaf.GetTransform().Position(), {8, 0, 0});
    ExpectNear(leaf.GetTransform().Forward(), {1, 0, 0});
    root.GetTransform().SetLocalScale({1, 1, 3});
    ExpectNear(leaf.GetTransform().LossyScale(), {1, 1, 3});
    // The scale stretches the offset along the root's own z before the yaw: 2 * 3 = 6 along x,
    // plus 6.
    ExpectNear(leaf.GetTransform().Position(), {12, 0, 0});
    ExpectNear(leaf.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});

    // Reading a descendant first, then its ancestor, then moving the middle one.
    ExpectNear(middle.GetTransform().Position(), {9, 0, 0});
    // In the root's space this is (-6, 0, 0) turned back to (0, 0, -6) and divided by 3, so the
    // local position becomes (0, 0, -2). The leaf then sits 1 * 3 further along x.
    middle.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(leaf.GetTransform().Position(), {3, 0, 0});

    // A new parent moves the world pose when the local one is kept, and keeps it otherwise.
    other.GetTransform().SetLocalPosition({0, 10, 0});
    ExpectNear(other.GetTransform().Position(), {0, 10, 0});
    middle.SetParent(&other, /*keepWorldPose=*/false);  // its local position is (0, 0, -2)
    // The root's yaw and scale no longer apply: z is -2 + 1 and the height comes from the new
    // parent.
    ExpectNear(leaf.GetTransform().Position(), {0, 10, -1});
    other.GetTransform().SetLocalPosition({0, 20, 0});
    ExpectNear(leaf.GetTransform().Position(), {0, 20, -1});
    middle.SetParent(nullptr, /*keepWorldPose=*/true);
    other.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectNear(leaf.GetTransform().Position(), {0, 20, -1});  // no longer follows it

    // A child created under a moved parent starts from the parent's current pose.
    SceneObject& late = scene.CreateObject("Late", &leaf);
    ExpectNear(late.GetTransform().Position(), leaf.GetTransform().Position());
}

TEST(Transform, ChangeStampSeesAncestorMoves) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    // Stamps are only compared with one another, so the test relies on their order and not on any
    // value.
    const uint64_t before = child.GetTransform().WorldChangeStamp();
    parent.GetTransform().SetPosition({0, 1, 0});
    const uint64_t moved = child.GetTransform().WorldChangeStamp();
    EXPECT_GT(moved, before);
    EXPECT_EQ(child.GetTransform().WorldChangeStamp(), moved);  // still until something moves

    SceneObject& other = scene.CreateObject("O");
    child.SetParent(&other, /*keepWorldPose=*/false);
    // The child drops from (0, 1, 0) to its new parent at the origin, a move caused by the
    // hierarchy alone.
    EXPECT_GT(child.GetTransform().WorldChangeStamp(), moved);
}

}  // namespace
}  // namespace engine
