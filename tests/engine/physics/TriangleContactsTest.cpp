// The stored triangle faces must give exactly the contacts Bullet's own face clipping gives:
// the same pairs side by side in two bare Bullet worlds, one with the store installed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/TriangleContacts.h"

namespace engine::physics_detail {
namespace {

// The values are copied out of the manifold points, so a list stays valid after the next detection
// rewrites the manifolds.
struct Contact {
    btVector3 onA, onB, normal;
    btScalar distance;
};

// A road piece: a flat quad, a slope rising from its far edge, a kerb triangle standing on
// its left side.
btTriangleMesh& Road() {
    // Built once and shared by both worlds, so they meet the same triangles in the same order. A
    // road shape keeps a pointer to the mesh, and a static outlives every World.
    static const std::unique_ptr<btTriangleMesh> mesh = [] {
        auto m = std::make_unique<btTriangleMesh>();
        m->addTriangle({-4, 0, -4}, {4, 0, -4}, {4, 0, 4});
        m->addTriangle({-4, 0, -4}, {4, 0, 4}, {-4, 0, 4});
        m->addTriangle({-4, 0, 4}, {4, 0, 4}, {4, 1.5f, 9});
        m->addTriangle({-4, 0, 4}, {4, 1.5f, 9}, {-4, 1.5f, 9});
        m->addTriangle({-4, 0, -4}, {-4, 0.6f, 0}, {-4, 0, 4});
        return m;
    }();
    return *mesh;
}

// One road and at most one moving object. Two of these, built alike but for the store, are driven
// through the same poses.
class World {
public:
    explicit World(bool stored) {
        if (stored) {
            store = std::make_unique<TriangleContacts>(configuration);
            // Bullet looks the algorithm up by convex shape first and triangle second, so that is
            // the order registered. Pairs not named here, such as sphere against triangle, keep
            // Bullet's own algorithm. The dispatcher holds a raw pointer and doesn't own the
            // store.
            for (int shape : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
                dispatcher.registerCollisionCreateFunc(shape, TRIANGLE_SHAPE_PROXYTYPE, store.get());
        }
        // Set in both worlds, so that the store stays the one difference between them. It makes
        // Bullet look for the separating axis over the faces of polyhedral shapes, which needs
        // their face data to be built beforehand.
        world.getDispatchInfo().m_enableSatConvex = true;
        road.setCollisionShape(&roadShape);
        // Away from the origin and turned, so the contacts pass through a real transform. The flat
        // quad ends up at height -1.
        road.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, -1, 5)));
        world.addCollisionObject(&road);
    }
    // The mover and the road are destroyed before the world, whose own destructor goes through the
    // objects still in it. Both must therefore be taken out first.
    ~World() {
        if (mover) world.removeCollisionObject(mover.get());
        world.removeCollisionObject(&road);
    }

    // Puts `shape` at `pose` (the first call adds it) and returns the contacts found.
    std::vector<Contact> Touch(btCollisionShape& shape, const btTransform& pose) {
        // The shape is taken on the first call alone; later calls just move the object. Another
        // shape needs another World.
        if (!mover) {
            mover = std::make_unique<btCollisionObject>();
            mover->setCollisionShape(&shape);
            world.addCollisionObject(mover.get());
        }
        mover->setWorldTransform(pose);
        // The world and its manifolds live on between calls, so a result can depend on the poses
        // before it. Worlds to be compared must be given the same sequence.
        world.performDiscreteCollisionDetection();
        std::vector<Contact> contacts;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                contacts.push_back({point.getPositionWorldOnA(), point.getPositionWorldOnB(), point.m_normalWorldOnB,
                                    point.getDistance()});
            }
        }
        return contacts;
    }

    TriangleContacts* Store() const { return store.get(); }

private:
    // The order of these members matters: each is built from those above it and destroyed before
    // them. The store thus outlives the dispatcher that points to it.
    btDefaultCollisionConfiguration configuration;
    std::unique_ptr<TriangleContacts> store;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBvhTriangleMeshShape roadShape{&Road(), true};
    btCollisionObject road;
    std::unique_ptr<btCollisionObject> mover;
};

void ExpectSame(const std::vector<Contact>& bullet, const std::vector<Contact>& stored, int step) {
    // The assertion leaves this helper when the counts differ, which keeps the indexing below in
    // range. Points are paired by position, so a different order fails too.
    ASSERT_EQ(bullet.size(), stored.size()) << "step " << step;
    for (size_t i = 0; i < bullet.size(); ++i)
        for (int axis = 0; axis < 3; ++axis) {
            // Exactly: the same contacts, not nearly the same.
            EXPECT_EQ(bullet[i].onA[axis], stored[i].onA[axis]) << "step " << step << ", point " << i;
            EXPECT_EQ(bullet[i].onB[axis], stored[i].onB[axis]) << "step " << step << ", point " << i;
            EXPECT_EQ(bullet[i].normal[axis], stored[i].normal[axis]) << "step " << step << ", point " << i;
            EXPECT_EQ(bullet[i].distance, stored[i].distance) << "step " << step << ", point " << i;
        }
}

TEST(TriangleContacts, ShapesMeetTheRoadExactlyAsBulletsOwnClippingHasThem) {
    // Half extents: at height -0.44 the underside is at -0.99, just above the road at -1; at -0.5
    // it is 0.05 deep in it.
    btBoxShape box(btVector3(0.95f, 0.55f, 2.05f));
    box.initializePolyhedralFeatures();
    const btVector3 corners[] = {{-0.9f, -0.5f, -1.8f}, {0.9f, -0.5f, -1.8f}, {0.8f, 0.5f, -1.2f}, {-0.8f, 0.5f, -1.2f},
                                 {-0.9f, -0.5f, 2.0f},  {0.9f, -0.5f, 2.0f},  {0.7f, 0.4f, 1.6f},  {-0.7f, 0.4f, 1.6f}};
    // A btVector3 holds four scalars, so the stride is its full size and not that of three floats.
    btConvexHullShape hull(&corners[0][0], 8, sizeof(btVector3));
    hull.initializePolyhedralFeatures();
    btSphereShape ball(0.6f);  // no face data: left to Bullet
    struct Case {
        const char* name;
        btCollisionShape* shape;
    };
    const Case shapes[] = {{"box", &box}, {"hull", &hull}, {"sphere", &ball}};
    // A drive over the piece: resting on it, sinking in, across the seam onto the slope, tipped
    // against the kerb, turned, in the air.
    const btTransform poses[] = {
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, -0.44f, 5)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2.1f, -0.5f, 5.4f)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.35f), btVector3(3.0f, -0.45f, 8.5f)),
        btTransform(btQuaternion(btVector3(1, 0, 0.2f).normalized(), -0.15f), btVector3(3.3f, -0.3f, 9.8f)),
        btTransform(btQuaternion(btVector3(0, 0, 1), 0.4f), btVector3(-0.9f, -0.35f, 4.8f)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 1.2f), btVector3(1.2f, -0.47f, 3.5f)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, 3, 5)),
        btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, -0.46f, 5.1f)),
    };
    for (const Case& c : shapes) {
        SCOPED_TRACE(c.name);
        // New worlds for each shape, so no contact is carried over from the shape before.
        World bullet(false), stored(true);
        size_t touched = 0;
        for (int step = 0; step < static_cast<int>(std::size(poses)); ++step) {
            const std::vector<Contact> expected = bullet.Touch(*c.shape, poses[step]);
            touched += expected.size();
            ExpectSame(expected, stored.Touch(*c.shape, poses[step]), step);
        }
        // Two worlds that both found nothing would also agree, so the drive must produce some
        // contacts in total.
        EXPECT_GE(touched, 8u) << "the drive should touch the road";
    }
}

TEST(TriangleContacts, FacesAreKeptPerTriangleAndTheStoreStaysBounded) {
    btDefaultCollisionConfiguration configuration;
    TriangleContacts store(configuration, 50);
    // This reference is used up to the loop below and not after it, since the full store may have
    // dropped its entry by then.
    const TriangleFaces& first = store.FacesOf({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    // Equal addresses show that the second request found the stored entry and didn't build
    // another.
    EXPECT_EQ(&first, &store.FacesOf({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(store.StoredTriangles(), 1u);
    EXPECT_EQ(first.normal[0].y(), -first.normal[1].y());  // both sides solid
    // 59 further triangles, each with a different first point, make 60 in all against a limit of
    // 50.
    for (int i = 1; i < 60; ++i)
        store.FacesOf({static_cast<float>(i), 0, 0}, {static_cast<float>(i) + 1, 0, 0}, {0, 0, 1});
    EXPECT_LE(store.StoredTriangles(), 50u);
    // Asked for anew: whether the entry was kept or dropped, the faces must be right. Of the three
    // points only the first is the origin, which tells the corners apart.
    const TriangleFaces& again = store.FacesOf({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(again.corner[1], btVector3(0, 0, 0));
}

}  // namespace
}  // namespace engine::physics_detail
