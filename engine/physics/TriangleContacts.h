// TriangleContacts: how a box or hull meets one triangle of a mesh (a road, a ramp), with the
// whole clipped face of contacts Bullet's face-clipping finds — the same contacts, without
// rebuilding the triangle's clipping data every step. Bullet builds that data (two faces, three
// edges and an inner box found by a search of up to 2048 tries) afresh for every triangle
// under a car on every step; a car on a road spends most of its step there. Here it is built
// once per distinct triangle, by Bullet's own code, and looked up after: triangles are given
// in their mesh's own frame, so a chunk placed many times shares its entries.
//
// The physics world, which always clips faces (m_enableSatConvex), installs it in its
// dispatcher for boxes and hulls against a triangle; pairs it does not speed up (a shape
// without face data) go to Bullet's own algorithm. Runs inside Bullet's collision detection,
// in the physics step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <LinearMath/btAlignedObjectArray.h>

#include "engine/physics/TriangleFaces.h"

class btCollisionConfiguration;
struct btCollisionObjectWrapper;

namespace engine::physics_detail {

class TriangleContacts final : public btCollisionAlgorithmCreateFunc {
public:
    // The face data kept at most; past it the store starts again (a long session drives over
    // many courses, and a phone has little memory). ~0.3 kB an entry; a race uses ~2000.
    static constexpr size_t DefaultMaxTriangles = 16384;

    // `configuration` gives the algorithms for the pairs passed on; it must outlive this.
    explicit TriangleContacts(btCollisionConfiguration& configuration, size_t maxTriangles = DefaultMaxTriangles);
    ~TriangleContacts() override;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* convex,
                                                   const btCollisionObjectWrapper* triangle) override;

    // The face data of the triangle (a, b, c) in its mesh's frame, as Bullet builds it.
    const TriangleFaces& FacesOf(const btVector3& a, const btVector3& b, const btVector3& c);
    // The same for the triangle a contact is about: from its mesh tree when it has one
    // (MeshTree::Faces, no search), else from the store.
    const TriangleFaces& FacesOf(const btCollisionObjectWrapper& triangle);
    size_t StoredTriangles() const { return faces.size(); }

    // Scratch of Bullet's own clipping, for hulls too big for ours (TriangleClipping.h).
    btConvexPolyhedron polyhedron;
    btAlignedObjectArray<btVector3> triangleVertices;
    btAlignedObjectArray<btVector3> clipped;

private:
    using Key = std::array<uint32_t, 9>;
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    btCollisionConfiguration& configuration;
    size_t maxTriangles;
    // Looked up only, never walked: its order does not show.
    std::unordered_map<Key, TriangleFaces, KeyHash> faces;
};

}  // namespace engine::physics_detail
