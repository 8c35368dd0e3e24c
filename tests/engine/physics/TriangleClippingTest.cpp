// The one-pass clipping of a hull against a triangle must give what Bullet's two functions
// give, bit for bit: the same answer, the same contacts in the same order. Thousands of
// placements side by side — resting, sinking, tipped onto an edge, apart — for a car's box,
// a thin box and a hull.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>

#include "engine/core/Random.h"
#include "engine/physics/TriangleClipping.h"
#include "engine/physics/TriangleFaces.h"

namespace engine::physics_detail {
namespace {

// One reported contact, stored with the values exactly as the detector hands them over, so the two
// recordings can be compared number by number.
struct ClipContact {
    btVector3 normal, point;
    btScalar depth;
};

// Collects contacts in the order they are reported, which the comparison relies on since it pairs
// them by index. The identifier setters do nothing because each recording covers a single hull and
// a single triangle.
struct ClipRecorder : btDiscreteCollisionDetectorInterface::Result {
    std::vector<ClipContact> contacts;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        contacts.push_back({normal, point, depth});
    }
};

// Compares with ==, so 0 and -0 count as equal and a NaN never matches, not even itself. The
// fourth component of btVector3 is left out.
bool SameClipBits(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

// The triangle's polyhedron as Bullet's convex-versus-triangle algorithm builds it.
std::unique_ptr<btConvexPolyhedron> BulletTriangle(const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 vertex[3] = {a, b, c};
    btVector3 edges[3] = {b - a, c - b, a - c};
    for (btVector3& edge : edges) edge.normalize();
    auto polyhedron = std::make_unique<btConvexPolyhedron>();
    // The corners go in as c, a, b, not a, b, c. MakeTriangleFaces must keep the same order,
    // because the test compares corners by index.
    polyhedron->m_vertices.push_back(c);
    polyhedron->m_vertices.push_back(a);
    polyhedron->m_vertices.push_back(b);
    // Adds one face with its plane stored as a unit normal and the negated smallest dot product.
    // For a level triangle at height 2, the upward face has dots of 2 and stores -2, while the
    // downward face has dots of -2 and stores 2.
    auto addFace = [&](int i0, int i1, int i2, const btVector3& direction) {
        btFace face;
        face.m_indices.push_back(i0);
        face.m_indices.push_back(i1);
        face.m_indices.push_back(i2);
        btVector3 normal = direction;
        normal.normalize();
        // Starts above any real distance so the first corner replaces it. All three corners lie on
        // the plane, so taking the smallest only settles which rounding is kept.
        btScalar plane = 1e30f;
        for (int i = 0; i < face.m_indices.size(); ++i) {
            const btScalar d = vertex[face.m_indices[i]].dot(normal);
            if (plane > d) plane = d;
        }
        face.m_plane[0] = normal[0];
        face.m_plane[1] = normal[1];
        face.m_plane[2] = normal[2];
        face.m_plane[3] = -plane;
        polyhedron->m_faces.push_back(face);
    };
    // A triangle has no thickness, so it gets two faces over the same corners, with opposite
    // winding and opposite normals.
    addFace(0, 1, 2, edges[0].cross(edges[1]));
    addFace(0, 2, 1, -edges[0].cross(edges[1]));
    for (const btVector3& edge : edges) polyhedron->m_uniqueEdges.push_back(edge);
    // Derives the centre, radius and extents from the vertices and faces, so it has to come after
    // they are all filled in.
    polyhedron->initialize2();
    return polyhedron;
}

// Builds each random triangle both ways and demands equal corners, edges, planes, centre, radius
// and extents. There is no tolerance, as any rounding difference here could carry on into the
// contacts.
TEST(TriangleFaces, AreBulletsPolyhedronBitForBit) {
    Random random(23);
    struct Kind {
        const char* name;
        float flatness;  // how far corners leave the ground plane, as a share of the size
        bool levelled;   // all corners at one height: a flat road piece
    };
    const Kind kinds[] = {{"level", 0.0f, true}, {"sloped", 0.3f, false}, {"any", 1.0f, false}};
    int searched = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (int i = 0; i < 3000; ++i) {
            const float size = random.Range(0.05f, 40.0f);
            const btVector3 origin(random.Range(-900.0f, 900.0f), random.Range(-60.0f, 60.0f), random.Range(-900.0f, 900.0f));
            auto corner = [&] {
                // A levelled piece adds exactly zero, so its three corners share the very same
                // height rather than a nearly equal one.
                const float y = kind.levelled ? 0.0f : random.Range(-kind.flatness, kind.flatness) * size;
                return origin + btVector3(random.Range(-size, size), y, random.Range(-size, size));
            };
            const btVector3 a = corner(), b = corner(), c = corner();
            // Skips slivers, whose normal would come from a cross product near zero. The squared
            // length is four times the area squared, so legs of 0.03 at a right angle give 8.1e-7
            // and are dropped, while legs of 0.05 give 6.25e-6 and stay.
            if ((b - a).cross(c - a).length2() < 1e-6f) continue;
            const auto bullet = BulletTriangle(a, b, c);
            const TriangleFaces ours = MakeTriangleFaces(a, b, c);
            for (int v = 0; v < 3; ++v) {
                ASSERT_TRUE(SameClipBits(bullet->m_vertices[v], ours.corner[v])) << i;
                ASSERT_TRUE(SameClipBits(bullet->m_uniqueEdges[v], ours.edge[v])) << i;
            }
            for (int f = 0; f < 2; ++f) {
                const btScalar* plane = bullet->m_faces[f].m_plane;
                ASSERT_TRUE(SameClipBits(btVector3(plane[0], plane[1], plane[2]), ours.normal[f])) << i;
                ASSERT_EQ(plane[3], ours.plane[f]) << i;
            }
            ASSERT_TRUE(SameClipBits(bullet->m_localCenter, ours.localCenter)) << i;
            ASSERT_EQ(bullet->m_radius, ours.radius) << i;
            for (int e = 0; e < 3; ++e) ASSERT_EQ(bullet->m_extents[e], ours.extents[e]) << i << ", axis " << e;
            // This normal comes from the raw sides, while the face normals above come from unit
            // edges. The two can differ in the last bits, so each is checked against its own
            // formula.
            btVector3 normal = (b - a).cross(c - a);
            normal.normalize();
            ASSERT_TRUE(SameClipBits(normal, ours.triangleNormal)) << i;
            // Adds one when the three extents are not all the same.
            searched += ours.extents[0] != ours.extents[1] || ours.extents[1] != ours.extents[2];
        }
    }
    // Level pieces are where Bullet's search finds an inner box: those take the long way.
    EXPECT_GT(searched, 100);
}

// A turn about a random axis by up to `most` radians either way. An axis too short to normalise is
// replaced by straight up.
btQuaternion AnyTurn(Random& random, float most) {
    btVector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (axis.length2() < 1e-6f) axis = btVector3(0, 1, 0);
    return btQuaternion(axis.normalized(), random.Range(-most, most));
}

// Runs Bullet's two calls and the single call on the same hull, triangle and frames, then compares
// the answer and the recorded contacts.
TEST(TriangleClipping, GivesBulletsContactsBitForBit) {
    btBoxShape car(btVector3(0.95f, 0.55f, 2.05f));
    // Without this step getConvexPolyhedron() returns null, and the loop below dereferences it for
    // each shape.
    car.initializePolyhedralFeatures();
    btBoxShape plank(btVector3(3.0f, 0.02f, 0.4f));
    // Set before the features are built, so the polyhedron is made from the plank in its final
    // form.
    plank.setMargin(0.01f);
    plank.initializePolyhedralFeatures();
    const btVector3 corners[] = {{-0.9f, -0.5f, -1.8f}, {0.9f, -0.5f, -1.8f}, {0.8f, 0.5f, -1.2f}, {-0.8f, 0.5f, -1.2f},
                                 {-0.9f, -0.5f, 2.0f},  {0.9f, -0.5f, 2.0f},  {0.7f, 0.4f, 1.6f},  {-0.7f, 0.4f, 1.6f}};
    // The stride is the size of a whole btVector3, so the constructor steps over the unused fourth
    // component between points.
    btConvexHullShape hull(&corners[0][0], 8, sizeof(btVector3));
    hull.initializePolyhedralFeatures();
    const btPolyhedralConvexShape* shapes[] = {&car, &plank, &hull};

    Random random(29);
    int separated = 0, touching = 0, edgeContacts = 0;
    for (int pair = 0; pair < 6000; ++pair) {
        // The remainders by 3, 7 and 2 pick the shape, the wall and the size of the turn. They
        // share no factor, so every combination comes round once in 42 pairs.
        const btPolyhedralConvexShape& shape = *shapes[pair % 3];
        const btConvexPolyhedron& polyhedron = *shape.getConvexPolyhedron();
        ASSERT_TRUE(ClipsAgainstTriangles(polyhedron));
        // A road triangle in its mesh's frame (flat, sloped or a wall), the mesh placed anywhere.
        const float size = random.Range(0.5f, 12.0f);
        const btVector3 a(random.Range(-size, size), random.Range(-0.3f, 0.3f) * size, random.Range(-size, size));
        const btVector3 b(random.Range(-size, size), random.Range(-0.3f, 0.3f) * size, random.Range(-size, size));
        btVector3 c(random.Range(-size, size), random.Range(-0.3f, 0.3f) * size, random.Range(-size, size));
        // With c straight above a, the side from a to c is vertical and the normal horizontal. For
        // a = (1, 0.2, 3) and size 4, c is (1, 4.2, 3).
        if (pair % 7 == 0) c = btVector3(a.x(), a.y() + size, a.z());  // a wall
        if ((b - a).cross(c - a).length2() < 1e-4f) continue;
        const btTransform meshFrame(AnyTurn(random, 0.3f), btVector3(random.Range(-50.0f, 50.0f), random.Range(-20.0f, 0.0f),
                                                                     random.Range(0.0f, 900.0f)));
        const auto bulletFaces = BulletTriangle(a, b, c);
        const TriangleFaces faces = MakeTriangleFaces(a, b, c);
        // The hull near a point of the triangle, turned a little (driving) or any way (tumbling).
        const float u = random.Value(), v = random.Value() * (1.0f - u);
        // Scaling the second draw by 1 - u keeps the point inside the triangle. With u = 0.6 and a
        // draw of 0.5, v is 0.2 and a keeps the remaining 0.2.
        const btVector3 on = a + (b - a) * u + (c - a) * v;
        const btVector3 offset(random.Range(-1.5f, 1.5f), random.Range(-0.2f, 1.2f), random.Range(-2.5f, 2.5f));
        // The hull is placed in the mesh's frame first and then carried into the world with it, so
        // it stays near the triangle wherever the mesh lies.
        const btTransform hullFrame = meshFrame * btTransform(AnyTurn(random, pair % 2 ? 0.25f : 3.14f), on + offset);

        const btVector3 world[3] = {meshFrame * a, meshFrame * b, meshFrame * c};
        // The lower limit is far beyond any real depth, so deep contacts are not cut off. The
        // threshold also admits points still that far apart.
        const btScalar threshold = random.Range(0.02f, 0.06f), minDist = -1e30f - threshold;

        ClipRecorder bullet, ours;
        btVector3 separating;
        // Must run before the clipping, which needs the axis it writes to `separating`. It takes
        // the recorder too, since an edge-edge contact is reported from here.
        const bool bulletTouches = btPolyhedralContactClipping::findSeparatingAxis(polyhedron, *bulletFaces, hullFrame,
                                                                                   meshFrame, separating, bullet);
        if (bulletTouches) {
            btVertexArray vertices, clipped;
            // Bullet clips in the arrays it is given, so it gets a copy and `world` stays
            // unchanged for the other call.
            for (const btVector3& corner : world) vertices.push_back(corner);
            btPolyhedralContactClipping::clipFaceAgainstHull(separating, polyhedron, hullFrame, vertices, clipped, minDist,
                                                             threshold, bullet);
        }
        const bool oursTouches =
            ClipHullAgainstTriangle(polyhedron, faces, hullFrame, meshFrame, world, minDist, threshold, ours);

        ASSERT_EQ(bulletTouches, oursTouches) << "pair " << pair;
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(bullet.contacts.size(), ours.contacts.size()) << "pair " << pair;
        for (size_t i = 0; i < bullet.contacts.size(); ++i) {
            EXPECT_TRUE(SameClipBits(bullet.contacts[i].normal, ours.contacts[i].normal)) << "pair " << pair << ", contact " << i;
            EXPECT_TRUE(SameClipBits(bullet.contacts[i].point, ours.contacts[i].point)) << "pair " << pair << ", contact " << i;
            EXPECT_EQ(bullet.contacts[i].depth, ours.contacts[i].depth) << "pair " << pair << ", contact " << i;
        }
        separated += !bulletTouches;
        touching += bulletTouches;
        // An edge-edge contact comes first, its depth the negated distance between the edges.
        edgeContacts += bulletTouches && !bullet.contacts.empty() && bullet.contacts[0].normal != separating;
    }
    // The placements reach every way through: apart, touching, and edge against edge.
    EXPECT_GT(separated, 500);
    EXPECT_GT(touching, 500);
    // Without these floors the test could pass while comparing little, for instance if nearly all
    // pairs were apart and both lists empty.
    EXPECT_GT(edgeContacts, 20);
}

}  // namespace
}  // namespace engine::physics_detail
