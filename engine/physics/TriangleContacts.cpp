/*
 * Picks and runs the algorithm that turns a convex shape over one mesh triangle into contact
 * points. CreateCollisionAlgorithm either passes the pair to the configuration's algorithm or
 * places a TriangleContactAlgorithm in the dispatcher's memory, tied to this store by reference.
 * On each processCollision that algorithm fetches the triangle's face data through FacesOf, from a
 * mesh tree or from a map filled on demand, and clips the hull against it. The map and the scratch
 * arrays are shared by all algorithms of one store without a lock, so their calls must not
 * overlap.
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
#include "engine/physics/MeshTree.h"
#include "engine/physics/TriangleClipping.h"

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
        // Must come before any clipping: the contacts reported to result are written into the
        // manifold set here.
        result->setPersistentManifold(manifold);
        const auto* hull = static_cast<const btPolyhedralConvexShape*>(convexWrap->getCollisionShape());
        const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
        const btTransform& triangleFrame = triangleWrap->getWorldTransform();
        // The largest gap still reported as a contact: with a breaking threshold of 0.02 and an
        // extra distance of 0, a point 0.015 away is kept and one 0.03 away is dropped.
        const btScalar threshold = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
        const btScalar minDist = -1e30f;
        // May refer into the store's map, which a later lookup can clear, so use it within this
        // call and don't keep it.
        const TriangleFaces& faces = store.FacesOf(*triangleWrap);
        const btConvexPolyhedron& polyhedron = *hull->getConvexPolyhedron();
        if (ClipsAgainstTriangles(polyhedron)) {
            const btVector3 corners[3] = {triangleFrame * triangle->m_vertices1[0], triangleFrame * triangle->m_vertices1[1],
                                          triangleFrame * triangle->m_vertices1[2]};
            // The result can be ignored: false means an axis separates the pair, and then there is
            // nothing to clip.
            ClipHullAgainstTriangle(polyhedron, faces, convexWrap->getWorldTransform(), triangleFrame, corners,
                                    minDist - threshold, threshold, *result);
            return;
        }
        // From here on a larger hull goes through the store's scratch. Resizing to 0 drops the
        // last pair's corners but keeps the memory for the next one.
        btAlignedObjectArray<btVector3>& vertices = store.triangleVertices;
        vertices.resize(0);
        vertices.push_back(triangleFrame * triangle->m_vertices1[0]);
        vertices.push_back(triangleFrame * triangle->m_vertices1[1]);
        vertices.push_back(triangleFrame * triangle->m_vertices1[2]);
        FillPolyhedron(faces, store.polyhedron);
        btVector3 separatingNormal;
        if (btPolyhedralContactClipping::findSeparatingAxis(*hull->getConvexPolyhedron(), store.polyhedron,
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
    // Borrowed from the construction info; nothing here releases it.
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
    // Multiplying carries bits only upwards, so the low bits need the high ones folded in. 1.0
    // (0x3F800000) and 2.0 (0x40000000) share their low 23 bits, and without the fold so would
    // their hashes.
    return static_cast<size_t>(hash ^ (hash >> 32));
}

btCollisionAlgorithm* TriangleContacts::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                 const btCollisionObjectWrapper* convex,
                                                                 const btCollisionObjectWrapper* triangle) {
    const btCollisionShape* shape = convex->getCollisionShape();
    // The order matters: the cast holds only for a polyhedral shape, and its polyhedron is null
    // until its features have been built. A manifold is required because the algorithm never makes
    // one.
    const bool clipsFaces = shape->isPolyhedral() &&
                            static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron() &&
                            info.m_manifold && triangle->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    // Asks the configuration, not the dispatcher, where this object is itself installed and the
    // request could come straight back.
    if (!clipsFaces)
        return configuration.getCollisionAlgorithmCreateFunc(shape->getShapeType(), TRIANGLE_SHAPE_PROXYTYPE)
            ->CreateCollisionAlgorithm(info, convex, triangle);
    // The dispatcher takes algorithms back into its own pool, so the memory has to come from it,
    // not from plain new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriangleContactAlgorithm));
    return new (memory) TriangleContactAlgorithm(info.m_manifold, info, convex, triangle, *this);
}

const TriangleFaces& TriangleContacts::FacesOf(const btCollisionObjectWrapper& triangle) {
    const auto* shape = static_cast<const btTriangleShape*>(triangle.getCollisionShape());
    const btVector3* v = shape->m_vertices1;
    // A triangle of one of our mesh trees (at scale 1) is looked up by its index; the corners
    // must be the tree's own, as they always are when the tree's shape is the mesh.
    if (const MeshTree* tree = triangle.m_parent ? MeshTree::OfShape(triangle.m_parent->getCollisionShape()) : nullptr;
        tree && triangle.m_partId == 0 && triangle.m_index >= 0 &&
        static_cast<size_t>(triangle.m_index) < tree->TriangleCount()) {
        const TriangleFaces& faces = tree->Faces(triangle.m_index);
        // The faces hold the corners as c, a, b, so a (v[0]) is compared with corner[1]. A
        // mismatch falls through to the store.
        if (faces.corner[1] == v[0] && faces.corner[2] == v[1] && faces.corner[0] == v[2]) return faces;
    }
    return FacesOf(v[0], v[1], v[2]);
}

const TriangleFaces& TriangleContacts::FacesOf(const btVector3& a, const btVector3& b, const btVector3& c) {
    // Corner order is part of the key: (a, b, c) and (b, c, a) get separate entries, as they must,
    // since edge[0] is b − a in one and c − b in the other.
    const Key key{FloatBits(a.x()), FloatBits(a.y()), FloatBits(a.z()), FloatBits(b.x()), FloatBits(b.y()),
                  FloatBits(b.z()), FloatBits(c.x()), FloatBits(c.y()), FloatBits(c.z())};
    auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    // Reached only on a miss: with a limit of 16384, the next new triangle empties the map and
    // becomes its only entry. This ends every reference handed out from the map before; mere
    // growth does not, as entries stay in place.
    if (faces.size() >= maxTriangles) faces.clear();
    return faces.emplace(key, MakeTriangleFaces(a, b, c)).first->second;
}

}  // namespace engine::physics_detail
