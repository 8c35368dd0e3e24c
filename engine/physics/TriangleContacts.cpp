/*
 * Stands in for Bullet's own convex-versus-triangle test when the convex shape has polyhedral face
 * data, and reuses each triangle's faces instead of rebuilding them for every test. Bullet calls
 * CreateCollisionAlgorithm for a pair; the algorithm it returns asks FacesOf for the triangle's
 * polyhedron and clips the hull against it. The cache and the scratch arrays belong to the
 * TriangleContacts object and are shared by the algorithms it creates, so it must outlive them and
 * they must not run at the same time.
 */
#include "engine/physics/TriangleContacts.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btPolyhedralConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>

#include "engine/core/FloatBits.h"

namespace engine::physics_detail {
namespace {

// Bullet's convex-versus-triangle face clipping, step for step, with the triangle's face data
// from the store. It always works on the manifold of the mesh pair it is part of.
class TriangleContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriangleContactAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                             const btCollisionObjectWrapper* convex, const btCollisionObjectWrapper* triangle,
                             TriangleContacts& store)
        : btActivatingCollisionAlgorithm(info, convex, triangle), manifold(manifold), store(store) {}

    void processCollision(const btCollisionObjectWrapper* convexWrap, const btCollisionObjectWrapper* triangleWrap,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        // Points found below are added through the result, so it has to be aimed at the mesh
        // pair's manifold first.
        result->setPersistentManifold(manifold);
        const auto* hull = static_cast<const btPolyhedralConvexShape*>(convexWrap->getCollisionShape());
        const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
        const btTransform& triangleFrame = triangleWrap->getWorldTransform();
        btAlignedObjectArray<btVector3>& vertices = store.triangleVertices;
        // Emptying with resize keeps the allocated memory, so testing many triangles does not
        // allocate for each one.
        vertices.resize(0);
        vertices.push_back(triangleFrame * triangle->m_vertices1[0]);
        vertices.push_back(triangleFrame * triangle->m_vertices1[1]);
        vertices.push_back(triangleFrame * triangle->m_vertices1[2]);

        const btScalar threshold = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
        // Sets practically no limit on depth, so deeply sunk points are kept; only points farther
        // apart than the threshold are dropped.
        const btScalar minDist = -1e30f;
        // Looked up by the untransformed corners, so an entry stays valid wherever the mesh object
        // stands. The clipping below takes the same corners in world space.
        const btConvexPolyhedron& faces =
            store.FacesOf(triangle->m_vertices1[0], triangle->m_vertices1[1], triangle->m_vertices1[2]);
        btVector3 separatingNormal;
        // Returns false as soon as some axis separates the two shapes, and then no point is added.
        if (btPolyhedralContactClipping::findSeparatingAxis(*hull->getConvexPolyhedron(), faces,
                                                            convexWrap->getWorldTransform(), triangleFrame,
                                                            separatingNormal, *result)) {
            store.clipped.resize(0);
            btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, *hull->getConvexPolyhedron(),
                                                             convexWrap->getWorldTransform(), vertices, store.clipped,
                                                             minDist - threshold, threshold, *result);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;  // never asked: the mesh pair works out its own time of impact
    }

    void getAllContactManifolds(btManifoldArray&) override {}  // the mesh pair owns the manifold

private:
    btPersistentManifold* manifold;
    TriangleContacts& store;
};

}  // namespace

TriangleContacts::TriangleContacts(btCollisionConfiguration& configuration, size_t maxTriangles)
    : configuration(configuration), maxTriangles(maxTriangles) {}

TriangleContacts::~TriangleContacts() = default;

size_t TriangleContacts::KeyHash::operator()(const Key& key) const {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the nine bit patterns
    for (uint32_t word : key) hash = (hash ^ word) * 1099511628211ull;
    // Multiplication carries only upwards, and round floats such as 1.0 and 2.0 differ only in
    // their high bits. Folding the upper half down lets those bits reach the low end of the hash.
    return static_cast<size_t>(hash ^ (hash >> 32));
}

btCollisionAlgorithm* TriangleContacts::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                 const btCollisionObjectWrapper* convex,
                                                                 const btCollisionObjectWrapper* triangle) {
    const btCollisionShape* shape = convex->getCollisionShape();
    // A sphere or capsule is not polyhedral, and a polyhedral shape may have no face data
    // prepared; both go to the algorithm the configuration would have picked.
    const bool clipsFaces = shape->isPolyhedral() &&
                            static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron() &&
                            info.m_manifold && triangle->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    if (!clipsFaces)
        return configuration.getCollisionAlgorithmCreateFunc(shape->getShapeType(), TRIANGLE_SHAPE_PROXYTYPE)
            ->CreateCollisionAlgorithm(info, convex, triangle);
    // The memory comes from the dispatcher, which also takes it back, so the algorithm is built in
    // place and must never be deleted directly.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriangleContactAlgorithm));
    return new (memory) TriangleContactAlgorithm(info.m_manifold, info, convex, triangle, *this);
}

const btConvexPolyhedron& TriangleContacts::FacesOf(const btVector3& a, const btVector3& b, const btVector3& c) {
    // Keys compare exact bits. The same triangle with its corners in another order, or with -0.0
    // for 0.0, simply gets an entry of its own.
    const Key key{FloatBits(a.x()), FloatBits(a.y()), FloatBits(a.z()), FloatBits(b.x()), FloatBits(b.y()),
                  FloatBits(b.z()), FloatBits(c.x()), FloatBits(c.y()), FloatBits(c.z())};
    auto found = faces.find(key);
    if (found != faces.end()) return *found->second;
    // A full cache is emptied as a whole: with a limit of 1000, the 1001st new triangle becomes
    // the only entry. This destroys polyhedra returned earlier, so a reference from FacesOf must
    // not be held across another call.
    if (faces.size() >= maxTriangles) faces.clear();

    // As Bullet's convex-convex algorithm builds it for a triangle.
    const btVector3 vertex[3] = {a, b, c};
    btVector3 edges[3] = {b - a, c - b, a - c};
    edges[0].normalize();
    edges[1].normalize();
    edges[2].normalize();
    auto polyhedron = std::make_unique<btConvexPolyhedron>();
    polyhedron->m_vertices.push_back(c);
    polyhedron->m_vertices.push_back(a);
    polyhedron->m_vertices.push_back(b);
    auto addFace = [&](int i0, int i1, int i2, const btVector3& direction) {
        btFace face;
        face.m_indices.push_back(i0);
        face.m_indices.push_back(i1);
        face.m_indices.push_back(i2);
        btVector3 normal = direction;
        normal.normalize();
        btScalar plane = 1e30f;
        for (int i = 0; i < face.m_indices.size(); ++i) {
            const btScalar d = vertex[face.m_indices[i]].dot(normal);
            if (plane > d) plane = d;
        }
        face.m_plane[0] = normal[0];
        face.m_plane[1] = normal[1];
        face.m_plane[2] = normal[2];
        // Stored negated so that normal · point + plane is zero on the triangle. A level triangle
        // at height 2 gets -2 for its upward face and 2 for its downward one.
        face.m_plane[3] = -plane;
        polyhedron->m_faces.push_back(face);
    };
    addFace(0, 1, 2, edges[0].cross(edges[1]));
    // The same corners wound the other way, so the flat triangle has a face towards either side.
    addFace(0, 2, 1, -edges[0].cross(edges[1]));
    polyhedron->m_uniqueEdges.push_back(edges[0]);
    polyhedron->m_uniqueEdges.push_back(edges[1]);
    polyhedron->m_uniqueEdges.push_back(edges[2]);
    // Derives the polyhedron's centre and extents from the vertices and faces, so it has to follow
    // them.
    polyhedron->initialize2();
    return *faces.emplace(key, std::move(polyhedron)).first->second;
}

}  // namespace engine::physics_detail
