/*
 * Checks the physics world's queries, which are rays, sphere and box sweeps and sphere overlaps,
 * against distances worked out by hand from simple geometry. A test builds a small scene with the
 * kit's helpers, gets its world through PhysicsWorld::Of, and compares what a query reports with a
 * formula or a list of names. The queries read the world's own record of the colliders, so a test
 * that moves or re-parents an object after making it calls SyncTransforms or runs a step before it
 * asks. Many tests share one sloped mesh, described by the three constants below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/MeshTree.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::MakeBall;
using testing::MakeBox;
using testing::MakeRamp;

// The ramp climbs along +z and passes through the origin, so its surface is y = z * Rise at any x
// it covers. The expected values below rest on this plane.
constexpr float Slope = 20.0f;  // degrees
// Height gained per unit of z, about 0.364: at z = 10 the surface is at y = 3.64.
const float Rise = std::tan(glm::radians(Slope));
// Unit vector pointing up out of the slope and back towards -z. A point p lies on the surface when
// dot(p, RampNormal) is 0, which the sphere cast test solves for y.
const glm::vec3 RampNormal(0.0f, std::cos(glm::radians(Slope)), -std::sin(glm::radians(Slope)));

// The distance is in world units whatever the length of the direction, and the normal is turned to
// face the ray, so a hit from underneath reports -RampNormal. From y = 10 at z = 10 the surface is
// 6.36 away, which is why a limit of 6 misses it.
TEST(PhysicsQueries, RaycastAgainstARampMeshHitsAtTheExactDistance) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"straight down", {0, 10, 10}, {0, -1, 0}, 20, true, 10 - 10 * Rise, RampNormal},
        {"down, direction not unit", {2, 10, 15}, {0, -3, 0}, 20, true, 10 - 15 * Rise, RampNormal},
        {"along the slope's normal", glm::vec3(0, 5 * Rise, 5) + RampNormal * 3.0f, -RampNormal, 10, true, 3.0f,
         RampNormal},
        {"from underneath, normal faces the ray", {0, -5, 10}, {0, 1, 0}, 20, true, 5 + 10 * Rise, -RampNormal},
        {"too short", {0, 10, 10}, {0, -1, 0}, 6, false, 0, {}},
        {"beside the ramp", {20, 10, 10}, {0, -1, 0}, 20, false, 0, {}},
        {"zero direction", {0, 10, 10}, {0, 0, 0}, 20, false, 0, {}},
    };
    Scene scene;
    SceneObject& ramp = MakeRamp(scene, Slope);
    auto& world = PhysicsWorld::Of(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits);
        // A miss has nothing more to compare. Leaving here also keeps the zero direction away from
        // the normalize below, which would divide by zero.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance, 1e-3f);
        ExpectNear(hit->normal, c.normal, 1e-4f);
        EXPECT_EQ(hit->object, &ramp);
        EXPECT_EQ(hit->collider, ramp.GetComponent<MeshCollider>());
        // The ramp is a collider without a PhysicsBody, so the hit names an object and a collider
        // but no body.
        EXPECT_EQ(hit->body, nullptr);
    }
}

TEST(PhysicsQueries, EachShapeIsWhereItsFieldsScaleAndRotationPutIt) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> make;
        glm::vec3 scale;
        float rollDegrees;  // about z
        // The 0.1 in z keeps the ray off the exact middle of the shapes. On round ones it lowers
        // the surface a little, which is the 0.01 subtracted under the square roots below.
        float rayX;         // the ray comes straight down from y = 10 at (rayX, 0.1)
        float top;          // highest point of the shape under the ray
    };
    const Case cases[] = {
        {"box with centre offset", [](SceneObject& o) {
             // Half the height is 1 and the centre sits at 1, so the top is at 2.
             auto* box = o.AddComponent<BoxCollider>();
             box->SetSize({2, 2, 2});
             box->SetCenter({0, 1, 0});
         }, {1, 1, 1}, 0, 0, 2},
        {"stretched box moves its centre too", [](SceneObject& o) {
             // Scale 3 in y applies to the offset as well as the size: the centre goes to 3 and
             // the half height to 3, giving 6. Scaling the size alone would give 4.
             auto* box = o.AddComponent<BoxCollider>();
             box->SetSize({2, 2, 2});
             box->SetCenter({0, 1, 0});
         }, {1, 3, 1}, 0, 0, 6},
        // Bullet rounds box edges off with its 4 cm collision margin; bodies bump into the same.
        {"rolled box stands on its edge", [](SceneObject& o) { o.AddComponent<BoxCollider>()->SetSize({2, 2, 2}); },
         {1, 1, 1}, 45, 0, std::sqrt(2.0f) - 0.04f * (std::sqrt(2.0f) - 1.0f)},
        {"sphere takes the largest scale", [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.5f); },
         {2, 1, 1}, 0, 0, std::sqrt(1.0f - 0.01f)},
        {"standing capsule: height is tip to tip", [](SceneObject& o) {
             // The height includes both round caps. With radius 0.5 the cap centres are at 1.5 -
             // 0.5 = 1 above and below the middle, and the ray meets the upper cap at 1 +
             // sqrt(0.25 - 0.01), about 1.49.
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->SetHeight(3);
         }, {1, 1, 1}, 0, 0, 1.0f + std::sqrt(0.25f - 0.01f)},
        {"lying capsule, over its straight part", [](SceneObject& o) {
             // Direction 0 lays the capsule along x. Its straight part reaches 2 - 0.5 = 1.5 from
             // the middle, so a ray at x = 1.5 still finds the full radius.
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->SetDirection(0);
             capsule->SetHeight(4);
         }, {1, 1, 1}, 0, 1.5f, std::sqrt(0.25f - 0.01f)},
        {"lying capsule, over its round end", [](SceneObject& o) {
             // At x = 1.9 the ray is 0.4 beyond the cap centre at 1.5, so 0.4 squared and 0.1
             // squared both come off the radius squared: sqrt(0.08), about 0.28.
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->SetDirection(0);
             capsule->SetHeight(4);
         }, {1, 1, 1}, 0, 1.9f, std::sqrt(0.25f - 0.16f - 0.01f)},
        {"scaled convex hull", [](SceneObject& o) {
             // Doubled, the slanted face is the plane x + y + z = 2. At x = 0.1 and z = 0.1 that
             // leaves y = 1.8.
             o.AddComponent<ConvexHullCollider>()->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
         }, {2, 2, 2}, 0, 0.1f, 1.8f},
        {"scaled mesh", [](SceneObject& o) {
             testing::AddMesh(o, {{-1, 1, -1}, {1, 1, -1}, {0, 1, 1}}, {0, 1, 2});
         }, {2, 2, 2}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        SceneObject& object = scene.CreateObject("Shape");
        // Scale and roll are set before the collider is added, so it is made with them in place
        // and the ray needs no sync first.
        object.GetTransform().SetLocalScale(c.scale);
        object.GetTransform().SetEulerAngles({0, 0, c.rollDegrees});
        c.make(object);
        const auto hit = PhysicsWorld::Of(scene).Raycast({c.rayX, 10, 0.1f}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 10 - c.top, 2e-3f);
    }
}

// A sweep reports how far the sphere's centre travels, not how far away the surface is.
TEST(PhysicsQueries, SphereCastStopsWhereTheSphereTouchesTheRamp) {
    Scene scene;
    MakeRamp(scene, Slope);
    auto& world = PhysicsWorld::Of(scene);
    struct Case {
        glm::vec3 origin;
        float radius;
    };
    for (const Case& c : {Case{{0, 10, 10}, 0.5f}, Case{{-3, 12, 6}, 1.5f}}) {
        SCOPED_TRACE(c.radius);
        // The centre stops `radius` above the plane through the origin with RampNormal, and
        // the mesh's margin earlier: where bodies first meet it.
        const float reach = c.radius + MeshTree::Margin;
        // Solves y * cos - z * sin = reach for y, the height of the centre at contact. For radius
        // 0.5 at z = 10, leaving the margin out, y is (0.5 + 3.42) / 0.94, about 4.17.
        const float y = (reach + c.origin.z * std::sin(glm::radians(Slope))) / std::cos(glm::radians(Slope));
        const auto hit = world.SphereCast(c.origin, c.radius, {0, -1, 0}, 30);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.origin.y - y, 1e-3f);
        ExpectNear(hit->normal, RampNormal, 1e-3f);
        // The contact point is one radius from the stopped centre. Because the centre stops early,
        // the point lies MeshTree::Margin above the triangles rather than on them.
        ExpectNear(hit->point, glm::vec3(c.origin.x, y, c.origin.z) - RampNormal * c.radius, 1e-3f);
    }
    // The sphere would have to travel nearly 5.8 to touch, so a limit of 5 finds nothing.
    EXPECT_FALSE(world.SphereCast({0, 10, 10}, 0.5f, {0, -1, 0}, 5).has_value());

    // A box the sphere starts in is one it leaves: the cast goes on to the ramp.
    MakeBox(scene, "Shell", {0, 10, 10}, {2, 2, 2});
    world.SyncTransforms();
    // The shell spans y = 9 to 11 and the sphere y = 9.5 to 10.5, so the sphere starts wholly
    // inside it.
    const auto fromInside = world.SphereCast({0, 10, 10}, 0.5f, {0, -1, 0}, 30);
    ASSERT_TRUE(fromInside.has_value());
    EXPECT_EQ(fromInside->object->Name(), "Ramp");
}

// From y = 10 downwards the ray meets the zone's top at 8.5, the crate's at 6.5 and the ramp at
// 3.64. Each filter removes some of these, and the nearest one left must be the hit.
TEST(PhysicsQueries, LayerMasksAndTheTriggerSettingChooseWhatIsHit) {
    Scene scene;
    SceneObject& ramp = MakeRamp(scene, Slope);
    ramp.SetLayer(8);
    SceneObject& crate = MakeBox(scene, "Crate", {0, 6, 10}, {1, 1, 1});
    // Crate and zone share layer 9, so a mask cannot tell them apart; only the trigger setting
    // can.
    crate.SetLayer(9);
    SceneObject& zone = MakeBox(scene, "Zone", {0, 8, 10}, {2, 1, 2}, true);
    zone.SetLayer(9);
    auto& world = PhysicsWorld::Of(scene);
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const SceneObject* hit;
    };
    const Case cases[] = {
        {AllLayers, QueryTriggers::Collide, &zone},
        {AllLayers, QueryTriggers::Ignore, &crate},
        {MaskOf(8), QueryTriggers::Collide, &ramp},
        {MaskOf(8, 9), QueryTriggers::Ignore, &crate},
        {MaskOf(0, 10), QueryTriggers::Collide, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << ", triggers " << static_cast<int>(c.triggers));
        const auto ray = world.Raycast({0, 10, 10}, {0, -1, 0}, 20, c.mask, c.triggers);
        EXPECT_EQ(ray ? ray->object : nullptr, c.hit);
        // The same filters must hold for a sweep. With radius 0.25 the sphere starts clear above
        // the zone, so it meets things in the same order as the ray.
        const auto sweep = world.SphereCast({0, 10, 10}, 0.25f, {0, -1, 0}, 20, c.mask, c.triggers);
        EXPECT_EQ(sweep ? sweep->object : nullptr, c.hit);
    }
}

TEST(PhysicsQueries, RaycastAllListsEveryHitNearestFirstAndLooksThroughIgnoredBodies) {
    Scene scene;
    MakeRamp(scene, Slope);
    MakeBox(scene, "Crate", {0, 6, 10}, {1, 1, 1});
    MakeBox(scene, "Zone", {0, 8, 10}, {2, 1, 2}, true);
    SceneObject& car = MakeBall(scene, "Car", {0, 12, 10});
    car.GetComponent<PhysicsBody>()->SetUseGravity(false);
    // A trigger hung on the car, so it counts as part of the car's body and disappears from the
    // results when that body is ignored.
    MakeBox(scene, "Sensor", {0, 12, 10}, {3, 0.2f, 3}, true).SetParent(&car);
    auto& world = PhysicsWorld::Of(scene);
    // SetParent came after the box was made, and the world takes in the new parent only at a step
    // or a sync.
    world.SyncTransforms();
    auto names = [](const std::vector<QueryHit>& hits) {
        std::vector<std::string> out;
        for (const QueryHit& hit : hits) out.push_back(hit.object->Name());
        return out;
    };
    const glm::vec3 from(0, 20, 10), down(0, -1, 0);
    using ::testing::ElementsAre;
    // Seen from y = 20 the tops are at distances 7.5 (Car), 7.9 (Sensor), 11.5 (Zone), 13.5
    // (Crate) and 16.36 (Ramp). Creation order is different, so a list that was not sorted would
    // fail here.
    const std::vector<QueryHit> all = world.RaycastAll(from, down, 30);
    EXPECT_THAT(names(all), ElementsAre("Car", "Sensor", "Zone", "Crate", "Ramp"));
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
    EXPECT_NEAR(all.back().distance, 20 - 10 * Rise, 1e-3f);
    const PhysicsBody* self = car.GetComponent<PhysicsBody>();
    const PhysicsWorld::IgnoredBodies ignored(&self, 1);
    EXPECT_THAT(names(world.RaycastAll(from, down, 30, AllLayers, QueryTriggers::Collide, ignored)),
                ElementsAre("Zone", "Crate", "Ramp"));
    EXPECT_THAT(names(world.RaycastAll(from, down, 30, AllLayers, QueryTriggers::Ignore, ignored)),
                ElementsAre("Crate", "Ramp"));
    // Objects that were given no layer are on layer 0, so this mask still finds both.
    EXPECT_THAT(names(world.RaycastAll(from, down, 30, MaskOf(0), QueryTriggers::Ignore, ignored)), ElementsAre("Crate", "Ramp"));
    EXPECT_EQ(world.Raycast(from, down, 30, AllLayers, QueryTriggers::Ignore, ignored)->object->Name(), "Crate");
    EXPECT_EQ(world.SphereCast(from, 0.2f, down, 30, AllLayers, QueryTriggers::Ignore, ignored)->object->Name(), "Crate");
}

// A row of rays cast together finds for each ray what Raycast finds for it alone: hit or
// miss, the same point, normal, distance and collider, under every filter.
TEST(PhysicsQueries, RaycastManyGivesEachRayItsOwnRaycast) {
    Scene scene;
    SceneObject& ramp = MakeRamp(scene, Slope);
    ramp.SetLayer(8);
    // A second, gentler ramp, shifted and turned over the first, so that rays also meet a mesh
    // whose object is not at the origin and not lined up with the axes.
    SceneObject& turned = MakeRamp(scene, 5.0f);
    turned.SetLayer(8);
    turned.GetTransform().SetPosition({3, 1.5f, 6});
    turned.GetTransform().SetEulerAngles({0, 30, 0});
    MakeBox(scene, "Crate", {1, 5, 10}, {1, 1, 1}).SetLayer(9);
    MakeBox(scene, "Zone", {-2, 7, 12}, {2, 1, 2}, true).SetLayer(9);
    SceneObject& car = MakeBall(scene, "Car", {0, 12, 10});
    car.GetComponent<PhysicsBody>()->SetUseGravity(false);
    auto& world = PhysicsWorld::Of(scene);
    world.SyncTransforms();
    const PhysicsBody* self = car.GetComponent<PhysicsBody>();
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        PhysicsWorld::IgnoredBodies ignored;
    };
    const Case cases[] = {{AllLayers, QueryTriggers::Collide, {}},
                          {AllLayers, QueryTriggers::Ignore, {&self, 1}},
                          {MaskOf(8), QueryTriggers::Ignore, {}},
                          {MaskOf(9), QueryTriggers::Collide, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << ", triggers " << static_cast<int>(c.triggers));
        for (const glm::vec3 direction : {glm::vec3(0, -1, 0), glm::vec3(0.2f, -1, 0.1f)}) {
            // A row across the ramps, crate and zone, from beside the course to beyond it, some
            // rays through the seams between the ramps' triangles.
            std::vector<glm::vec3> origins;
            // x runs from -7.5 to 7.5 while z goes from 10 to 17.5, so the row crosses the scene
            // diagonally. Ray 10, for one, starts at x = -2.5, z = 12.5, right above the zone.
            for (int i = 0; i < 31; ++i) origins.emplace_back(-7.5f + 0.5f * static_cast<float>(i), 20.0f, 10.0f + 0.25f * i);
            // One slot for each origin, sized before the call; slot i belongs to ray i and stays
            // empty on a miss.
            std::vector<std::optional<QueryHit>> hits(origins.size());
            world.RaycastMany(origins, direction, 30.0f, hits, c.mask, c.triggers, c.ignored);
            int hit = 0;
            for (size_t i = 0; i < origins.size(); ++i) {
                const auto alone = world.Raycast(origins[i], direction, 30.0f, c.mask, c.triggers, c.ignored);
                ASSERT_EQ(alone.has_value(), hits[i].has_value()) << "ray " << i;
                if (!alone) continue;
                ++hit;
                // Compared for exact equality, not within a tolerance: casting rays together must
                // not change a result even in its last bit.
                EXPECT_EQ(alone->point, hits[i]->point) << "ray " << i;
                EXPECT_EQ(alone->normal, hits[i]->normal) << "ray " << i;
                EXPECT_EQ(alone->distance, hits[i]->distance) << "ray " << i;
                EXPECT_EQ(alone->collider, hits[i]->collider) << "ray " << i;
            }
            // Keeps the comparison from passing on misses alone, should the scene or a filter
            // change so that the rays find nothing.
            EXPECT_GE(hit, 3);
        }
    }
}

TEST(PhysicsQueries, BoxCastStopsWhereTheBoxFirstTouches) {
    Scene scene;
    MakeBox(scene, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox(scene, "Post", {5, 1, 0}, {0.2f, 2, 0.2f});
    auto& world = PhysicsWorld::Of(scene);
    // No rotation. glm's constructor takes w first, so this is the identity.
    const glm::quat flat(1, 0, 0, 0);
    // The size is given as full edge lengths: the box reaches 0.5 below its centre and so travels
    // 4.5 to the ground at y = 0. Read as half extents it would stop at 4.
    const auto down = world.BoxCast({0, 5, 0}, {2, 1, 4}, flat, {0, -1, 0}, 10);
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 4.5f, 2e-3f);
    ExpectNear(down->normal, {0, 1, 0}, 1e-3f);
    // Turned 45° about z, it comes down on an edge, √2 / 2 below its centre less the 4 cm
    // Bullet rounds it off by.
    const auto edge = world.BoxCast({0, 5, 0}, {1, 1, 4}, Transform::Euler({0, 0, 45}), {0, -1, 0}, 10);
    ASSERT_TRUE(edge.has_value());
    // The rounded edge is a square core of half size 0.46 turned on its corner, plus the 0.04
    // margin around it. That puts the lowest point 0.69 below the centre, for a distance of about
    // 4.31.
    EXPECT_NEAR(edge->distance, 5 - (std::sqrt(2.0f) * (0.5f - 0.04f) + 0.04f), 2e-3f);
    // Sideways into the post; a box that would pass above it does not hit.
    EXPECT_NEAR(world.BoxCast({0, 1, 0}, {2, 1, 4}, flat, {1, 0, 0}, 10)->distance, 5 - 0.1f - 1, 2e-3f);
    // The post's top is at y = 2 and this box's underside at 2.6 - 0.5 = 2.1, so it passes with
    // 0.1 to spare.
    EXPECT_EQ(world.BoxCast({0, 2.6f, 0}, {2, 1, 4}, flat, {1, 0, 0}, 10), std::nullopt);
}

// A hit's object is the one that carries the collider, while its body is the one that collider
// moves with, here the parent's. Code that wants the whole car has to look at the body.
TEST(PhysicsQueries, HitsOnAChildColliderNameTheChildAndItsBody) {
    Scene scene;
    SceneObject& car = MakeBall(scene, "Car", {0, 0, 0});
    car.SetLayer(10);
    car.GetComponent<PhysicsBody>()->SetUseGravity(false);
    SceneObject& roof = MakeBox(scene, "Roof", {0, 2, 0}, {2, 0.5f, 2});
    roof.SetParent(&car);
    // Differs from the car's layer, to show that a mask is tested against the collider's own
    // object and not against the object holding the body.
    roof.SetLayer(16);
    auto& world = PhysicsWorld::Of(scene);
    world.SyncTransforms();  // re-parenting is taken in at the next step, or now

    const auto top = world.Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->object, &roof);
    EXPECT_EQ(top->body, car.GetComponent<PhysicsBody>());
    EXPECT_NEAR(top->distance, 10 - 2.25f, 1e-3f);

    // The roof's own layer is left out: the ray goes on to the car's ball below it.
    const auto under = world.Raycast({0, 10, 0}, {0, -1, 0}, 20, MaskOf(10));
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(under->object, &car);
    EXPECT_NEAR(under->distance, 9.5f, 1e-3f);
}

TEST(PhysicsQueries, OverlapSphereFindsTouchedCollidersInCreationOrder) {
    Scene scene;
    MakeRamp(scene, Slope);
    SceneObject& ball = MakeBall(scene, "Ball", {0, 20, 10});
    ball.GetComponent<PhysicsBody>()->SetUseGravity(false);
    MakeBox(scene, "Zone", {0, 20, 12}, {1, 1, 1}, true);
    SceneObject& far = MakeBox(scene, "Far", {0, 20, 30}, {1, 1, 1});
    far.SetLayer(9);
    auto& world = PhysicsWorld::Of(scene);
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->Owner().Name());
        return out;
    };
    using ::testing::ElementsAre;
    // Ball and zone each come within 0.5 of the centre, one on either side: the ball ends at z =
    // 10.5 and the zone begins at 11.5.
    EXPECT_THAT(names(world.OverlapSphere({0, 20, 11}, 1.0f)), ElementsAre("Ball", "Zone"));
    EXPECT_THAT(names(world.OverlapSphere({0, 20, 11}, 1.0f, AllLayers, QueryTriggers::Ignore)), ElementsAre("Ball"));
    EXPECT_THAT(names(world.OverlapSphere({0, 20, 11}, 30.0f, MaskOf(9))), ElementsAre("Far"));
    // Touching the road surface from above, and staying clear of it.
    EXPECT_THAT(names(world.OverlapSphere({0, 10 * Rise + 0.45f, 10}, 0.5f)), ElementsAre("Ramp"));
    // Heights here are measured straight up, but the gap to the slope is that height times cos
    // 20°: 0.45 gives 0.42, inside the radius of 0.5, and 0.6 gives 0.56, outside it even with the
    // mesh's margin.
    EXPECT_THAT(names(world.OverlapSphere({0, 10 * Rise + 0.6f, 10}, 0.5f)), ::testing::IsEmpty());
    // The ramp is listed first although ball and zone are far nearer to the centre, so the order
    // follows creation and not distance.
    EXPECT_THAT(names(world.OverlapSphere({0, 20, 11}, 50.0f)), ElementsAre("Ramp", "Ball", "Zone", "Far"));
}

TEST(PhysicsQueries, MovedCollidersAreSeenAfterTheNextStepOrASync) {
    Scene scene;
    SceneObject& wall = MakeBox(scene, "Wall", {0, 0, 10}, {4, 4, 1});
    auto& world = PhysicsWorld::Of(scene);
    wall.GetTransform().SetPosition({0, 0, 20});
    // The wall already stands at z = 20, but the world still answers from the old place, with the
    // near face at 9.5.
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 50)->distance, 9.5f, 1e-3f);
    world.SyncTransforms();
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 50)->distance, 19.5f, 1e-3f);
    wall.GetTransform().SetLocalScale({1, 1, 3});
    testing::RunSteps(scene, 1);
    // A step takes in a new scale just as it does a new position: the wall is now 3 deep around z
    // = 20, so its near face is at 18.5.
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 50)->distance, 18.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
