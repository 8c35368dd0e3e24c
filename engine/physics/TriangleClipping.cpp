/*
 * Collides a convex hull with one triangle, giving Bullet's answers with fixed arrays on the
 * stack. ClipHullAgainstTriangle first looks for an axis that separates the two, trying the hull's
 * face normals, the triangle's normals and the edge cross products while one shared best depth
 * shrinks and prunes later axes. If none separates them, the shallowest axis becomes the contact
 * normal, and the triangle is clipped to the sides of the hull face turned towards it.
 * ClipsAgainstTriangles must have accepted the hull beforehand, since the arrays are not checked
 * again.
 */
#include "engine/physics/TriangleClipping.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>
#include <LinearMath/btTransform.h>

namespace engine::physics_detail {
namespace {

// Bullet's functions take what they are given; these bounds keep the pass on the stack.
constexpr int MaxCorners = 32, MaxFaces = 32, MaxEdges = 32, MaxFaceCorners = 16;
// A convex polygon gains a corner at most per clipping plane; rounding could in theory give
// more, and then Bullet's own clipping (with growing arrays) does it over.
constexpr int MaxPolygon = 64;

using Result = btDiscreteCollisionDetectorInterface::Result;

// A polyhedron where it is: its corners in the world, in its own order (the order decides
// which corner is the witness of a tie), kept axis by axis so that a projection's products
// go four corners at a time; and its inner box.
struct Placed {
    const btTransform& frame;
    const btScalar* extents;
    btScalar radius;
    int corners = 0;
    alignas(16) btScalar x[MaxCorners], y[MaxCorners], z[MaxCorners];

    Placed(const btConvexPolyhedron& shape, const btTransform& frame)
        : frame(frame), extents(shape.m_extents), radius(shape.m_radius) {
        corners = shape.m_vertices.size();
        for (int i = 0; i < corners; ++i) Set(i, frame * shape.m_vertices[i]);
    }
    Placed(const TriangleFaces& shape, const btTransform& frame)
        : frame(frame), extents(shape.extents), radius(shape.radius) {
        corners = 3;
        for (int i = 0; i < corners; ++i) Set(i, frame * shape.corner[i]);
    }
    void Set(int i, const btVector3& v) {
        x[i] = v.x();
        y[i] = v.y();
        z[i] = v.z();
    }
    btVector3 Corner(int i) const { return btVector3(x[i], y[i], z[i]); }

    // btConvexPolyhedron::project over the corners placed once: the least and greatest
    // distance along `dir` and the first corner at each.
    void Project(const btVector3& dir, btScalar& minProj, btScalar& maxProj, int& witnessMin, int& witnessMax) const {
        // btVector3::dot's sum, (x·dx + y·dy) + z·dz, for every corner.
        alignas(16) btScalar dp[MaxCorners];
        const btScalar dx = dir.x(), dy = dir.y(), dz = dir.z();
        for (int i = 0; i < corners; ++i) dp[i] = x[i] * dx + y[i] * dy + z[i] * dz;
        minProj = FLT_MAX;
        maxProj = -FLT_MAX;
        witnessMin = witnessMax = 0;
        // Both comparisons are strict, so among equal corners the first one stays the witness.
        for (int i = 0; i < corners; ++i) {
            if (dp[i] < minProj) {
                minProj = dp[i];
                witnessMin = i;
            }
            if (dp[i] > maxProj) {
                maxProj = dp[i];
                witnessMax = i;
            }
        }
        if (minProj > maxProj) {
            btSwap(minProj, maxProj);
            btSwap(witnessMin, witnessMax);
        }
    }
};

// From here on, Bullet's own steps (btPolyhedralContactClipping.cpp), written the same way.

bool TestSepAxis(const Placed& a, const Placed& b, const btVector3& axis, btScalar& depth, btVector3& witnessA,
                 btVector3& witnessB) {
    btScalar min0, max0, min1, max1;
    int minA, maxA, minB, maxB;
    a.Project(axis, min0, max0, minA, maxA);
    b.Project(axis, min1, max1, minB, maxB);
    if (max0 < min1 || max1 < min0) return false;
    // With a spanning 0..2 and b spanning 1.5..5, d0 is 0.5 and d1 is 5, so the depth is 0.5 and
    // the witnesses are a's greatest corner and b's least. Ranges that just touch count as
    // overlapping, with depth 0.
    const btScalar d0 = max0 - min1;
    const btScalar d1 = max1 - min0;
    if (d0 < d1) {
        depth = d0;
        witnessA = a.Corner(maxA);
        witnessB = b.Corner(minB);
    } else {
        depth = d1;
        witnessA = a.Corner(minA);
        witnessB = b.Corner(maxB);
    }
    return true;
}

// How far apart the two are along `axis` (negative: they overlap along it).
btScalar Gap(const Placed& a, const Placed& b, const btVector3& axis) {
    btScalar min0, max0, min1, max1;
    int w0, w1;
    a.Project(axis, min0, max0, w0, w1);
    b.Project(axis, min1, max1, w0, w1);
    return std::max(min1 - max0, min0 - max1);
}

// Compares bits, not values, so 0 and −0 differ. That costs at most a repeated test of the same
// axis, never a wrongly skipped one.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool IsAlmostZero(const btVector3& v) {
    if (btFabs(v.x()) > 1e-6 || btFabs(v.y()) > 1e-6 || btFabs(v.z()) > 1e-6) return false;
    return true;
}

// The box corner farthest along sv; a zero component takes the positive side. Extents (1,2,3) with
// sv (−1,0,5) give (−1,2,3).
void BoxSupport(const btScalar extents[3], const btVector3& sv, btScalar p[3]) {
    p[0] = sv[0] < 0.0f ? -extents[0] : extents[0];
    p[1] = sv[1] < 0.0f ? -extents[1] : extents[1];
    p[2] = sv[2] < 0.0f ? -extents[2] : extents[2];
}

// Multiplies by the transpose of the basis, which undoes it only while the basis is a pure
// rotation; the origin plays no part.
btVector3 InverseRotate(const btVector3& in, const btTransform& tr) {
    const btMatrix3x3& rot = tr.getBasis();
    const btVector3& r0 = rot[0];
    const btVector3& r1 = rot[1];
    const btVector3& r2 = rot[2];
    const btScalar x = r0.x() * in.x() + r1.x() * in.y() + r2.x() * in.z();
    const btScalar y = r0.y() * in.x() + r1.y() * in.y() + r2.y() * in.z();
    const btScalar z = r0.z() * in.x() + r1.z() * in.y() + r2.z() * in.z();
    return btVector3(x, y, z);
}

// Whether the boxes inside the two hulls leave the axis worth testing (their overlap along it
// is no deeper than the best so far).
bool TestInternalObjects(const Placed& a, const Placed& b, const btVector3& deltaC, const btVector3& axis,
                         btScalar dmin) {
    // Works on half-widths and the centres' offset. Half-widths 1 and 0.5 with an offset of 1.2
    // overlap by 0.3: with dmin at 0.25 the axis is skipped, at 0.4 it gets the full test. The
    // hulls overlap at least as deeply as their inner boxes, so a skipped axis could neither
    // separate them nor lower dmin.
    const btScalar dp = deltaC.dot(axis);
    const btVector3 localAxis0 = InverseRotate(axis, a.frame);
    const btVector3 localAxis1 = InverseRotate(axis, b.frame);
    btScalar p0[3], p1[3];
    BoxSupport(a.extents, localAxis0, p0);
    BoxSupport(b.extents, localAxis1, p1);
    const btScalar radius0 = p0[0] * localAxis0.x() + p0[1] * localAxis0.y() + p0[2] * localAxis0.z();
    const btScalar radius1 = p1[0] * localAxis1.x() + p1[1] * localAxis1.y() + p1[2] * localAxis1.z();
    const btScalar minRadius = radius0 > a.radius ? radius0 : a.radius;
    const btScalar maxRadius = radius1 > b.radius ? radius1 : b.radius;
    const btScalar minMaxRadius = maxRadius + minRadius;
    const btScalar d0 = minMaxRadius + dp;
    const btScalar d1 = minMaxRadius - dp;
    const btScalar depth = d0 < d1 ? d0 : d1;
    return !(depth > dmin);
}

// Each segment runs hlen to both sides of its point, and translation leads from A's point to B's.
// The formula needs unit directions. With dirA (1,0,0), dirB (0,0,1) and translation (2,1,3), tA
// is 2, tB is −3 and ptsVector is (0,1,0), leading from A's nearest point to B's.
void SegmentsClosestPoints(btVector3& ptsVector, btVector3& offsetA, btVector3& offsetB, btScalar& tA, btScalar& tB,
                           const btVector3& translation, const btVector3& dirA, btScalar hlenA, const btVector3& dirB,
                           btScalar hlenB) {
    const btScalar dirA_dot_dirB = btDot(dirA, dirB);
    const btScalar dirA_dot_trans = btDot(dirA, translation);
    const btScalar dirB_dot_trans = btDot(dirB, translation);
    const btScalar denom = 1.0f - dirA_dot_dirB * dirA_dot_dirB;
    // Parallel lines are equally near everywhere, so the middle of A will do, and the division by
    // zero is avoided.
    if (denom == 0.0f) {
        tA = 0.0f;
    } else {
        tA = (dirA_dot_trans - dirB_dot_trans * dirA_dot_dirB) / denom;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    }
    tB = tA * dirA_dot_dirB - dirB_dot_trans;
    if (tB < -hlenB) {
        tB = -hlenB;
        // Once tB is held to its end, the best tA is a different one and has to be found again.
        tA = tB * dirA_dot_dirB + dirA_dot_trans;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    } else if (tB > hlenB) {
        tB = hlenB;
        tA = tB * dirA_dot_dirB + dirA_dot_trans;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    }
    offsetA = dirA * tA;
    offsetB = dirB * tB;
    ptsVector = translation - offsetA + offsetB;
}

// Add does not check for room; ClipFace's test of the input size keeps it within bounds.
struct Polygon {
    int size = 0;
    btVector3 corner[MaxPolygon];
    void Add(const btVector3& v) { corner[size++] = v; }
};

// Clips a polygon to the back of a plane. False when the polygon could outgrow its room.
bool ClipFace(const Polygon& in, Polygon& out, const btVector3& planeNormal, btScalar planeEq) {
    out.size = 0;
    const int numVerts = in.size;
    // One input corner can write two output corners, so 32 is the most that is sure to fit in 64.
    if (2 * numVerts > MaxPolygon) return false;
    if (numVerts < 2) return true;
    // Starting from the last corner makes the first pass handle the edge that closes the polygon.
    btVector3 firstVertex = in.corner[numVerts - 1];
    btVector3 endVertex = in.corner[0];
    btScalar ds = planeNormal.dot(firstVertex) + planeEq;
    for (int ve = 0; ve < numVerts; ve++) {
        endVertex = in.corner[ve];
        const btScalar de = planeNormal.dot(endVertex) + planeEq;
        // Negative is the side that is kept. Going from −1 to 3 leaves it at −1/(−1 − 3) = 0.25 of
        // the way, and only that crossing is written; coming back in writes the crossing and then
        // the end corner. The signs differ in both cases, so the divisor is not zero.
        if (ds < 0) {
            if (de < 0)
                out.Add(endVertex);
            else
                out.Add(firstVertex.lerp(endVertex, btScalar(ds * 1.f / (ds - de))));
        } else if (de < 0) {
            out.Add(firstVertex.lerp(endVertex, btScalar(ds * 1.f / (ds - de))));
            out.Add(endVertex);
        }
        firstVertex = endVertex;
        ds = de;
    }
    return true;
}

bool Fits(const btConvexPolyhedron& shape) {
    if (shape.m_vertices.size() > MaxCorners || shape.m_faces.size() > MaxFaces ||
        shape.m_uniqueEdges.size() > MaxEdges)
        return false;
    for (int i = 0; i < shape.m_faces.size(); ++i)
        if (shape.m_faces[i].m_indices.size() > MaxFaceCorners) return false;
    return true;
}

}  // namespace

// To be asked once a hull's shape is known and before ClipHullAgainstTriangle is used on it; a
// refused hull would overrun the fixed arrays.
bool ClipsAgainstTriangles(const btConvexPolyhedron& hull) { return Fits(hull); }

// False means the two are apart, and nothing has been reported. True means no axis separated them,
// though every point may still have been dropped for lying beyond maxDist. `triangle` holds the
// corners in world space, as they are clipped against world planes, while hullB is placed by
// transB.
bool ClipHullAgainstTriangle(const btConvexPolyhedron& hullA, const TriangleFaces& hullB, const btTransform& transA,
                             const btTransform& transB, const btVector3 (&triangle)[3], btScalar minDist,
                             btScalar maxDist, Result& resultOut) {
    const Placed a(hullA, transA), b(hullB, transB);

    // ---- findSeparatingAxis
    const btVector3 c0 = transA * hullA.m_localCenter;
    const btVector3 c1 = transB * hullB.localCenter;
    // Points from the triangle to the hull. Every axis below is turned to agree with it, which
    // makes the final normal point from B towards A.
    const btVector3 DeltaC2 = c0 - c1;
    btScalar dmin = FLT_MAX;
    btVector3 sep(0, 0, 0);

    // Most triangles the box's bounds reach but the box does not touch lie wholly to one side
    // of the triangle's plane, an axis Bullet tries after the box's faces: when they are
    // clearly apart along it (by more than rounding at a course's distances could make up),
    // Bullet's answer is that they are apart, whatever it finds first.
    btVector3 planeAxis = transB.getBasis() * hullB.normal[0];
    if (DeltaC2.dot(planeAxis) < 0) planeAxis *= -1.f;
    constexpr btScalar ClearlyApart = 0.01f;
    if (Gap(a, b, planeAxis) > ClearlyApart) return false;

    // An axis met again (a box's opposite faces, the triangle's two sides, a box face parallel
    // to the triangle) changes nothing the first meeting did not: it is skipped.
    btVector3 met[MaxFaces + 2];
    int metCount = 0;
    const auto metBefore = [&](const btVector3& axis) {
        for (int k = 0; k < metCount; ++k)
            if (SameBits(met[k], axis)) return true;
        // At most one entry for each hull face and each triangle side, which is the room `met`
        // has; the edge axes are not recorded.
        met[metCount++] = axis;
        return false;
    };

    const int numFacesA = hullA.m_faces.size();
    btVector3 faceNormalA[MaxFaces];  // kept for the clipping below
    for (int i = 0; i < numFacesA; i++) {
        const btFace& face = hullA.m_faces[i];
        const btVector3 Normal(face.m_plane[0], face.m_plane[1], face.m_plane[2]);
        // Stored before any `continue` and before the flip: the clipping needs the outward normal
        // of every face, including those whose axis is skipped.
        faceNormalA[i] = transA.getBasis() * Normal;
        btVector3 faceANormalWS = faceNormalA[i];
        if (DeltaC2.dot(faceANormalWS) < 0) faceANormalWS *= -1.f;
        if (metBefore(faceANormalWS)) continue;
        if (!TestInternalObjects(a, b, DeltaC2, faceANormalWS, dmin)) continue;
        btScalar d;
        btVector3 wA, wB;
        if (!TestSepAxis(a, b, faceANormalWS, d, wA, wB)) return false;
        // Strict, so on a tie the earlier axis stays: hull faces come before the triangle's
        // normals, and those before edge pairs.
        if (d < dmin) {
            dmin = d;
            sep = faceANormalWS;
        }
    }

    for (const btVector3& Normal : hullB.normal) {
        btVector3 WorldNormal = transB.getBasis() * Normal;
        if (DeltaC2.dot(WorldNormal) < 0) WorldNormal *= -1.f;
        if (metBefore(WorldNormal)) continue;
        if (!TestInternalObjects(a, b, DeltaC2, WorldNormal, dmin)) continue;
        btScalar d;
        btVector3 wA, wB;
        if (!TestSepAxis(a, b, WorldNormal, d, wA, wB)) return false;
        if (d < dmin) {
            dmin = d;
            sep = WorldNormal;
        }
    }

    int edgeA = -1;
    int edgeB = -1;
    btVector3 worldEdgeA(0, 0, 0), worldEdgeB(0, 0, 0);
    btVector3 witnessPointA(0, 0, 0), witnessPointB(0, 0, 0);
    constexpr int edgesB = 3;
    btVector3 worldEdgesB[edgesB];
    for (int e1 = 0; e1 < edgesB; e1++) worldEdgesB[e1] = transB.getBasis() * hullB.edge[e1];
    for (int e0 = 0; e0 < hullA.m_uniqueEdges.size(); e0++) {
        const btVector3 WorldEdge0 = transA.getBasis() * hullA.m_uniqueEdges[e0];
        for (int e1 = 0; e1 < edgesB; e1++) {
            const btVector3& WorldEdge1 = worldEdgesB[e1];
            btVector3 Cross = WorldEdge0.cross(WorldEdge1);
            // Parallel edges span no axis, and normalizing their cross product would divide by
            // almost nothing.
            if (IsAlmostZero(Cross)) continue;
            Cross = Cross.normalize();
            if (DeltaC2.dot(Cross) < 0) Cross *= -1.f;
            if (!TestInternalObjects(a, b, DeltaC2, Cross, dmin)) continue;
            btScalar dist;
            btVector3 wA, wB;
            if (!TestSepAxis(a, b, Cross, dist, wA, wB)) return false;
            if (dist < dmin) {
                dmin = dist;
                sep = Cross;
                edgeA = e0;
                edgeB = e1;
                worldEdgeA = WorldEdge0;
                worldEdgeB = WorldEdge1;
                witnessPointA = wA;
                witnessPointB = wB;
            }
        }
    }

    // Set only when an edge pair gave the shallowest axis; the crossing point of the two edges is
    // then reported besides the clipped points.
    if (edgeA >= 0 && edgeB >= 0) {
        btVector3 ptsVector, offsetA, offsetB;
        btScalar tA, tB;
        const btVector3 translation = witnessPointB - witnessPointA;
        // Half-lengths of 1e30 make the edges endless lines in practice, so the clamping does not
        // come into play.
        SegmentsClosestPoints(ptsVector, offsetA, offsetB, tA, tB, translation, worldEdgeA, 1e30f, worldEdgeB, 1e30f);
        const btScalar nlSqrt = ptsVector.length2();
        if (nlSqrt > SIMD_EPSILON) {
            const btScalar nl = btSqrt(nlSqrt);
            ptsVector *= 1.f / nl;
            if (ptsVector.dot(DeltaC2) < 0.f) ptsVector *= -1.f;
            const btVector3 ptOnB = witnessPointB + offsetB;
            const btScalar distance = nl;
            resultOut.addContactPoint(ptsVector, ptOnB, -distance);
        }
    }
    if ((DeltaC2.dot(sep)) < 0.0f) sep = -sep;

    // ---- clipFaceAgainstHull
    const btVector3& separatingNormal = sep;
    int closestFaceA = -1;
    {
        btScalar faceMin = FLT_MAX;
        for (int face = 0; face < numFacesA; face++) {
            // sep points towards the hull, so the face turned to the triangle has the lowest
            // product. For a box above a road, sep (0,1,0) gives the bottom face −1, the sides 0
            // and the top 1.
            const btScalar d = faceNormalA[face].dot(separatingNormal);
            if (d < faceMin) {
                faceMin = d;
                closestFaceA = face;
            }
        }
    }
    if (closestFaceA < 0) return true;
    const btFace& polyA = hullA.m_faces[closestFaceA];
    const btVector3& worldPlaneAnormal1 = faceNormalA[closestFaceA];

    Polygon polygons[2];
    Polygon* pVtxIn = &polygons[0];
    Polygon* pVtxOut = &polygons[1];
    for (const btVector3& corner : triangle) pVtxIn->Add(corner);
    const int numVerticesA = polyA.m_indices.size();
    for (int e0 = 0; e0 < numVerticesA; e0++) {
        const int ia = polyA.m_indices[e0];
        const btVector3& va = hullA.m_vertices[ia];
        const btVector3& vb = hullA.m_vertices[polyA.m_indices[(e0 + 1) % numVerticesA]];
        const btVector3 edge0 = va - vb;
        const btVector3 WorldEdge0 = transA.getBasis() * edge0;
        // Points out of the face when its corners run counter-clockwise seen from outside. With
        // face normal (0,0,1) and an edge from (0,0,0) to (1,0,0) it is (0,−1,0): a point at y =
        // 0.5 gives −0.5 and is kept. Its length does not matter, as ClipFace uses only signs and
        // ratios.
        const btVector3 planeNormalWS1 = -WorldEdge0.cross(worldPlaneAnormal1);
        const btVector3 worldA1 = a.Corner(ia);
        const btScalar planeEqWS1 = -worldA1.dot(planeNormalWS1);
        if (!ClipFace(*pVtxIn, *pVtxOut, planeNormalWS1, planeEqWS1)) {
            // Starts over from the whole triangle, because the polygon at hand is already partly
            // clipped; no clipped point has been reported yet.
            btVertexArray vertices, clipped;
            for (const btVector3& corner : triangle) vertices.push_back(corner);
            btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, hullA, transA, vertices, clipped,
                                                             minDist, maxDist, resultOut);
            return true;
        }
        // The output feeds the next plane, so after the loop pVtxIn holds the finished polygon.
        btSwap(pVtxIn, pVtxOut);
    }

    // Only the points behind the witness face.
    const btVector3& planeNormalWS = worldPlaneAnormal1;
    // Moves the face's plane into the world. A bottom face with normal (0,−1,0) and plane constant
    // −1, on a box centred at height 5, gives −1 + 5 = 4; a corner at height 4.1 then has depth
    // −0.1, inside the box.
    const btScalar planeEqWS = polyA.m_plane[3] - planeNormalWS.dot(transA.getOrigin());
    for (int i = 0; i < pVtxIn->size; i++) {
        const btVector3& vtx = pVtxIn->corner[i];
        btScalar depth = planeNormalWS.dot(vtx) + planeEqWS;
        // Too deep is limited, too far is dropped: with minDist −0.5 and maxDist 0.02, a depth of
        // −0.8 is reported as −0.5 and one of 0.1 not at all.
        if (depth <= minDist) depth = minDist;
        if (depth <= maxDist) resultOut.addContactPoint(separatingNormal, vtx, depth);
    }
    return true;
}

}  // namespace engine::physics_detail
