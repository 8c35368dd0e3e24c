/*
 * Corrects the normal of one contact point that lies near an edge its triangle shares with a
 * neighbour. SmoothAtSeams brings the contact into the triangle's frame, picks the nearest edge
 * with a usable angle, then either bends the normal back to that edge's limit (ClampNormal) or
 * replaces it with the triangle's own. The point on A and the distance stay as they came; the
 * normal and the point on B, world and local, are rewritten together.
 */
#include "engine/physics/SeamContacts.h"

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>

namespace engine::physics_detail {
namespace {

// From here on, Bullet's own steps (btInternalEdgeUtility.cpp), written the same way.

// Bullet's GetAngle, under a name of its own (MeshSeams.cpp has the other copy).
btScalar ContactAngle(const btVector3& edgeA, const btVector3& normalA, const btVector3& normalB) {
    // Zero when normalB lies along normalA, growing as it leans towards edgeA: a normalB equal to
    // edgeA gives atan2(1, 0), a quarter turn.
    return btAtan2(normalB.dot(edgeA), normalB.dot(normalA));
}

void NearestPointInLineSegment(const btVector3& point, const btVector3& line0, const btVector3& line1,
                               btVector3& nearestPoint) {
    const btVector3 lineDelta = line1 - line0;
    if (lineDelta.fuzzyZero()) {
        nearestPoint = line0;
    } else {
        // The fraction of the way along the segment, held to 0..1. From (0,0,0) to (4,0,0), the
        // point (6,1,0) gives 24/16 = 1.5, cut to 1, so the far end is nearest.
        btScalar delta = (point - line0).dot(lineDelta) / (lineDelta).dot(lineDelta);
        if (delta < 0)
            delta = 0;
        else if (delta > 1)
            delta = 1;
        nearestPoint = line0 + lineDelta * delta;
    }
}

bool ClampNormal(const btVector3& edge, const btVector3& triNormal, const btVector3& localContactNormalOnB,
                 btScalar correctedEdgeAngle, btVector3& clampedLocalNormal) {
    btVector3 edgeCross = edge.cross(triNormal).normalize();
    const btScalar curAngle = ContactAngle(edgeCross, triNormal, localContactNormalOnB);
    if (correctedEdgeAngle < 0 && curAngle < correctedEdgeAngle) {
        // A current angle of −0.8 against a limit of −0.5 gives +0.3; turning about the edge by
        // that much brings the normal back to the limit.
        const btScalar diffAngle = correctedEdgeAngle - curAngle;
        const btQuaternion rotation(edge, diffAngle);
        clampedLocalNormal = btMatrix3x3(rotation) * localContactNormalOnB;
        return true;
    }
    if (correctedEdgeAngle >= 0 && curAngle > correctedEdgeAngle) {
        const btScalar diffAngle = correctedEdgeAngle - curAngle;
        const btQuaternion rotation(edge, diffAngle);
        clampedLocalNormal = btMatrix3x3(rotation) * localContactNormalOnB;
        return true;
    }
    // Within the limit the output is left unset, so a caller may read it only after true.
    return false;
}

struct Edge {
    btVector3 from, to;  // Bullet's edge vector is from − to
    btScalar angle;
    int convexFlag, swapFlag;
};

}  // namespace

void SmoothAtSeams(btManifoldPoint& cp, const btCollisionObjectWrapper& triangle, const TriangleFaces& faces,
                   const btTriangleInfoMap& map) {
    const btTriangleInfo& info = faces.seams;
    // faces.corner starts one place round from Bullet's order. The angles and flags are named
    // after Bullet's edges, so this mapping must hold.
    const btVector3& v0 = faces.corner[1];
    const btVector3& v1 = faces.corner[2];
    const btVector3& v2 = faces.corner[0];
    btVector3 tri_normal = faces.triangleNormal;
    const btTransform& frame = triangle.getWorldTransform();
    const btVector3 contact = cp.m_localPointB;
    btVector3 localContactNormalOnB = frame.getBasis().transpose() * cp.m_normalWorldOnB;
    localContactNormalOnB.normalize();

    const Edge edges[3] = {{v0, v1, info.m_edgeV0V1Angle, TRI_INFO_V0V1_CONVEX, TRI_INFO_V0V1_SWAP_NORMALB},
                           {v1, v2, info.m_edgeV1V2Angle, TRI_INFO_V1V2_CONVEX, TRI_INFO_V1V2_SWAP_NORMALB},
                           {v2, v0, info.m_edgeV2V0Angle, TRI_INFO_V2V0_CONVEX, TRI_INFO_V2V0_SWAP_NORMALB}};
    // Each edge's nearest point and distance (Bullet finds them twice, the same way each time).
    bool counts[3];
    btScalar distance[3];
    int bestedge = -1;
    btScalar disttobestedge = BT_LARGE_FLOAT;
    for (int e = 0; e < 3; ++e) {
        counts[e] = btFabs(edges[e].angle) < map.m_maxEdgeAngleThreshold;
        if (!counts[e]) continue;
        btVector3 nearest;
        NearestPointInLineSegment(contact, edges[e].from, edges[e].to, nearest);
        distance[e] = (contact - nearest).length();
        if (distance[e] < disttobestedge) {
            bestedge = e;
            disttobestedge = distance[e];
        }
    }
    if (bestedge < 0 || !(distance[bestedge] < map.m_edgeDistanceThreshold)) return;  // near no seam

    const Edge& near = edges[bestedge];
    int numConcaveEdgeHits = 0;
    const btVector3 edge(near.from - near.to);
    // Exactly zero means the neighbour is coplanar: there is no range to clamp to, and the
    // triangle's own normal serves both.
    if (near.angle == btScalar(0)) {
        numConcaveEdgeHits++;
    } else {
        const bool isEdgeConvex = (info.m_flags & near.convexFlag) != 0;
        const btScalar swapFactor = isEdgeConvex ? btScalar(1) : btScalar(-1);
        const btVector3 nA = swapFactor * tri_normal;
        const btQuaternion orn(edge, near.angle);
        // Turning the triangle's normal about the shared edge by the stored angle gives the
        // neighbour's normal without looking the neighbour up.
        btVector3 computedNormalB = quatRotate(orn, tri_normal);
        if (info.m_flags & near.swapFlag) computedNormalB *= -1;
        const btVector3 nB = swapFactor * computedNormalB;
        const btScalar NdotA = localContactNormalOnB.dot(nA);
        const btScalar NdotB = localContactNormalOnB.dot(nB);
        // The contact normal leans towards neither face, so there is no limit to clamp it to and
        // the triangle's normal is used instead.
        const bool backFacingNormal = (NdotA < map.m_convexEpsilon) && (NdotB < map.m_convexEpsilon);
        if (backFacingNormal) {
            numConcaveEdgeHits++;
        } else {
            // The first edge clamps the unit normal, the other two the normal as it came.
            const btVector3 clampFrom = bestedge == 0 ? localContactNormalOnB
                                                      : frame.getBasis().transpose() * cp.m_normalWorldOnB;
            btVector3 clampedLocalNormal;
            if (ClampNormal(edge, swapFactor * tri_normal, clampFrom, near.angle, clampedLocalNormal)) {
                // Both faces solid (BT_TRIANGLE_CONVEX_DOUBLE_SIDED): whichever way it faces.
                const btVector3 newNormal = frame.getBasis() * clampedLocalNormal;
                cp.m_normalWorldOnB = newNormal;
                // B follows from A, the normal and the distance: A at height −0.02 with distance
                // −0.02 and an upward normal puts B at 0.
                cp.m_positionWorldOnB = cp.m_positionWorldOnA - cp.m_normalWorldOnB * cp.m_distance1;
                // Bullet's manifold refresh places B from this local copy, so it has to move too.
                cp.m_localPointB = frame.invXform(cp.m_positionWorldOnB);
            }
        }
    }
    if (numConcaveEdgeHits > 0) {
        // BT_TRIANGLE_CONCAVE_DOUBLE_SIDED: the triangle's normal, turned to the contact's side.
        if (tri_normal.dot(localContactNormalOnB) < 0) tri_normal *= -1;
        cp.m_normalWorldOnB = frame.getBasis() * tri_normal;
        cp.m_positionWorldOnB = cp.m_positionWorldOnA - cp.m_normalWorldOnB * cp.m_distance1;
        cp.m_localPointB = frame.invXform(cp.m_positionWorldOnB);
    }
}

}  // namespace engine::physics_detail
