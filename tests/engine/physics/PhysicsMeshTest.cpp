#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/MeshTree.h"
#include "engine/physics/WorldInternals.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;
using testing::MakeFloor;
using testing::RunSteps;
using testing::Step;

// Holds its body at a forward speed every step, as a car's driver does; gravity stays free.
class Cruise : public Component {
public:
    explicit Cruise(float speed) : speed(speed) {}
    void FixedUpdate() override {
        PhysicsBody* body = Owner().GetComponent<PhysicsBody>();
        body->SetVelocity({0.0f, body->Velocity().y, speed});
    }
    float speed;
};

enum class Ground { SmallCells, SmallCellsFlipped, LargeCells, Box };

void MakeGround(Scene& scene, Ground ground, float length) {
    switch (ground) {
        case Ground::SmallCells: MakeFloor(scene, 1.0f, 10.0f, length); break;
        case Ground::SmallCellsFlipped: MakeFloor(scene, 1.0f, 10.0f, length, true); break;
        case Ground::LargeCells: MakeFloor(scene, 20.0f, 40.0f, length); break;
        case Ground::Box: MakeBox(scene, "Floor", {0, -0.5f, length / 2}, {40, 1, length}); break;
    }
}

// Seams between the triangles of a flat road must not throw a car: without smoothing, a car
// at 30 m/s over 1 m cells was thrown 14 m up; over 20 m cells it flew off the side.
TEST(PhysicsMesh, ACarSlidingFastOverAFlatMeshStaysOnIt) {
    for (const Ground ground : {Ground::SmallCells, Ground::SmallCellsFlipped, Ground::LargeCells}) {
        SCOPED_TRACE(static_cast<int>(ground));
        Scene scene;
        MakeGround(scene, ground, 330.0f);
        SceneObject& car = MakeBox(scene, "Car", {0, 0.5f, 5}, {2, 1, 4});
        auto* body = car.AddComponent<PhysicsBody>();
        body->SetMass(1000.0f);
        RunSteps(scene, 20);
        car.AddComponent<Cruise>(30.0f);
        RunSteps(scene, 25);  // the jump to full speed tips it a little
        float fastestUpOrDown = 0.0f, lowest = 1.0f, highest = 0.0f;
        for (int i = 0; i < 400; ++i) {  // 240 m, clear of the far end
            RunSteps(scene, 1);
            fastestUpOrDown = std::max(fastestUpOrDown, std::abs(body->Velocity().y));
            lowest = std::min(lowest, car.GetTransform().Position().y);
            highest = std::max(highest, car.GetTransform().Position().y);
        }
        EXPECT_LE(fastestUpOrDown, 0.2f);
        EXPECT_GT(lowest, 0.47f);
        EXPECT_LT(highest, 0.53f);
        EXPECT_NEAR(car.GetTransform().Position().x, 0.0f, 0.05f);
    }
}

// Without a margin, a ball dropped 1 m sank 8 cm into a mesh and landed a step late.
TEST(PhysicsMesh, ADropLandsOnTimeWithoutSinking) {
    const int landing = static_cast<int>(std::ceil(std::sqrt(2.0f / 9.81f) / Step));  // free fall of 1 m
    for (const Ground ground : {Ground::SmallCells, Ground::Box}) {
        SCOPED_TRACE(static_cast<int>(ground));
        Scene scene;
        MakeGround(scene, ground, 40.0f);
        PhysicsBody& ball = *MakeBall(scene, "Ball", {0.3f, 1.5f, 10.3f}).GetComponent<PhysicsBody>();
        int landed = 0;
        float lowest = 2.0f;
        for (int i = 1; i <= 60; ++i) {
            RunSteps(scene, 1);
            lowest = std::min(lowest, ball.Position().y);
            if (!landed && ball.Velocity().y > -0.5f && i > 5) landed = i;
        }
        EXPECT_EQ(landed, landing);
        EXPECT_GT(lowest, 0.5f - 0.005f);
        EXPECT_NEAR(ball.Position().y, 0.5f, 0.005f);
    }
}

TEST(PhysicsMesh, CollidersOfOneMeshShareOneTreeAndTakeItsChanges) {
    Scene scene;
    SceneObject& road = scene.CreateObject("Road");
    MeshCollider& first = testing::AddMesh(road, {{-5, 0, 0}, {5, 0, 0}, {0, 0, 10}}, {0, 2, 1});
    Mesh& mesh = road.GetComponent<testing::MeshKeeper>()->mesh;
    SceneObject& copy = scene.CreateObject("Copy");
    copy.GetTransform().SetPosition({100, 0, 0});
    auto* second = copy.AddComponent<MeshCollider>();
    second->SetMesh(&mesh);
    SceneObject& big = scene.CreateObject("Big");
    big.GetTransform().SetPosition({200, 0, 0});
    big.GetTransform().SetLocalScale({2, 2, 2});
    auto* scaled = big.AddComponent<MeshCollider>();
    scaled->SetMesh(&mesh);
    ASSERT_NE(first.Tree(), nullptr);
    EXPECT_EQ(first.Tree(), second->Tree());
    EXPECT_EQ(first.Tree(), scaled->Tree());

    auto& world = PhysicsWorld::Of(scene);
    EXPECT_NEAR(world.Raycast({100, 5, 3}, {0, -1, 0}, 10)->distance, 5.0f, 1e-4f);
    const std::shared_ptr<const MeshTree> before = first.Tree();
    for (glm::vec3& p : mesh.positions) p.y += 1.0f;
    mesh.MarkChanged();
    RunSteps(scene, 1);
    EXPECT_NE(first.Tree(), before);
    EXPECT_EQ(first.Tree(), second->Tree());
    EXPECT_EQ(first.Tree(), scaled->Tree());
    EXPECT_NEAR(world.Raycast({100, 5, 3}, {0, -1, 0}, 10)->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(world.Raycast({200, 5, 3}, {0, -1, 0}, 10)->distance, 3.0f, 1e-4f);
}

// A shape's render mesh carries paint-only detail; bodies meet its collision twin instead, and
// follow the twin when it changes in place or when the shape is rebuilt with a new one.
TEST(PhysicsMesh, CollidersMeetTheMeshsCollisionTwin) {
    auto triangleAt = [](float y) {
        auto twin = std::make_shared<Mesh>();
        twin->positions = {{-5, y, 0}, {5, y, 0}, {0, y, 10}};
        twin->indices = {0, 2, 1};
        twin->MarkChanged();
        return twin;
    };
    Scene scene;
    MeshCollider& collider = testing::AddMesh(scene.CreateObject("Shape"), {{-5, 0, 0}, {5, 0, 0}, {0, 0, 10}}, {0, 2, 1});
    Mesh& shape = collider.Owner().GetComponent<testing::MeshKeeper>()->mesh;
    auto twin = triangleAt(2.0f);
    shape.collision = twin;
    shape.MarkChanged();
    auto& world = PhysicsWorld::Of(scene);
    auto surface = [&] {
        const auto hit = world.Raycast({0, 10, 3}, {0, -1, 0}, 20);
        return hit ? 10.0f - hit->distance : -100.0f;
    };
    RunSteps(scene, 1);
    EXPECT_NEAR(surface(), 2.0f, 1e-4f);

    for (glm::vec3& p : twin->positions) p.y = 1.0f;
    twin->MarkChanged();
    RunSteps(scene, 1);
    EXPECT_NEAR(surface(), 1.0f, 1e-4f);

    // As a shape's rebuild does: a new twin, and the render mesh's version bumped.
    shape.collision = triangleAt(3.0f);
    shape.MarkChanged();
    RunSteps(scene, 1);
    EXPECT_NEAR(surface(), 3.0f, 1e-4f);

    shape.collision = nullptr;
    shape.MarkChanged();
    RunSteps(scene, 1);
    EXPECT_NEAR(surface(), 0.0f, 1e-4f);
}

// A contact Bullet reports on a road triangle but far outside it (its clipping does that now
// and then at the end of a turned piece) is disarmed; one on the triangle is kept.
TEST(PhysicsMesh, AContactPointOffItsTriangleIsDisarmed) {
    btBoxShape boxShape(btVector3(1.0f, 0.5f, 2.0f));
    btCollisionObject box;
    box.setCollisionShape(&boxShape);
    box.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.5f, 0.0f)));
    btTriangleShape triangle(btVector3(-5.0f, 0.0f, -5.0f), btVector3(-5.0f, 0.0f, 5.0f), btVector3(5.0f, 0.0f, 0.0f));
    btCollisionObject road;
    road.setCollisionShape(&triangle);
    // The road piece sits 100 m along and turned, as a chunk places it.
    const btTransform piece(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(0.0f, 0.0f, 100.0f));
    road.setWorldTransform(piece);
    const btCollisionObjectWrapper boxSide(nullptr, &boxShape, &box, box.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper roadSide(nullptr, &triangle, &road, piece, 0, 0);
    struct Case {
        const char* name;
        btVector3 onRoad;  // world
        bool kept;
    };
    const Case cases[] = {
        {"on the triangle", piece * btVector3(0.0f, 0.0f, 0.0f), true},
        {"just past its edge", piece * btVector3(5.05f, 0.0f, 0.0f), true},
        {"100 m behind it", btVector3(1.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        // As Bullet fills a new point: local and world positions of both sides.
        btManifoldPoint point(box.getWorldTransform().invXform(c.onRoad), piece.invXform(c.onRoad), btVector3(0, 1, 0),
                              -0.001f);
        point.m_positionWorldOnA = point.m_positionWorldOnB = c.onRoad;
        physics_detail::OnContactAdded(point, &boxSide, -1, -1, &roadSide, 0, 0);
        EXPECT_EQ(point.getDistance() <= 0.0f, c.kept) << c.name;
        // A disarmed point stays whole: the manifold refreshes it from its local points.
        EXPECT_LT((piece(point.m_localPointB) - point.getPositionWorldOnB()).length(), 0.01f) << c.name;
    }
}

}  // namespace
}  // namespace engine
