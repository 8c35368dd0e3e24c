/*
 * Collects vertices and triangle indices in one shared set of lists and copies them into an engine
 * mesh on request. Shapes pass through Append, which grows positions, texture coordinates and
 * colours together, and then through Indices, which refers to vertices by their absolute place in
 * the lists. Normals are a separate list, filled only by the calls that take them, and BuildMesh
 * compares its length with the vertex count. Call StartNewMesh before an unrelated mesh, because
 * whatever was added earlier is still in the lists and would be built again.
 */
#include "mesh_tools/MeshGenerator.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "mesh_tools/ColorBytes.h"
#include "mesh_tools/MeshNormals.h"

namespace mesh_tools {
namespace {

using glm::vec2;
using glm::vec3;

// Positions, texture coordinates and colours have equal lengths, since Append is the one place
// that adds to them. Entries of s_triangles are indices into s_verts, three per triangle;
// s_normals may be shorter.
struct GeneratorState {
    std::vector<vec3> s_verts;
    std::vector<vec2> s_uvs;
    std::vector<int32_t> s_triangles;
    std::vector<engine::Color32> s_colors;
    std::vector<vec3> s_normals;
};

// The state is created on the first call and then kept, so every method works on the same lists.
GeneratorState& Generator() {
    static GeneratorState state;
    return state;
}

constexpr vec2 Uv1{0, 0}, Uv2{0, 1}, Uv3{1, 1}, Uv4{1, 0};

// This is also the index the next appended vertex will get, which is why whole shapes read it
// before their first Append.
int32_t Count() { return static_cast<int32_t>(Generator().s_verts.size()); }

// Leaves s_normals alone, so a caller that wants normals has to add one per vertex itself.
void Append(const vec3& p, const vec2& uv, const engine::Color32& c) {
    GeneratorState& s = Generator();
    s.s_verts.push_back(p);
    s.s_uvs.push_back(uv);
    s.s_colors.push_back(c);
}

// Takes absolute indices and does not check them against the vertex count.
void Indices(std::initializer_list<int32_t> indices) {
    GeneratorState& s = Generator();
    s.s_triangles.insert(s.s_triangles.end(), indices);
}

}  // namespace

void MeshGenerator::StartNewMesh() {
    GeneratorState& s = Generator();
    s.s_verts.clear();
    s.s_uvs.clear();
    s.s_triangles.clear();
    s.s_colors.clear();
    s.s_normals.clear();
}

std::unique_ptr<engine::Mesh> MeshGenerator::BuildMesh() {
    const GeneratorState& s = Generator();
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->positions = s.s_verts;
    mesh->uvs = s.s_uvs;
    mesh->colors = s.s_colors;
    // Having no normals at all is an ordinary case and passes silently. A partial list is
    // reported: one quad with normals plus one plain quad gives 4 normals for 8 vertices.
    if (s.s_normals.size() == s.s_verts.size()) {
        mesh->normals = s.s_normals;
    } else if (!s.s_normals.empty()) {
        engine::Log::Error("MeshGenerator: " + std::to_string(s.s_normals.size()) + " normals for " +
                           std::to_string(s.s_verts.size()) +
                           " vertices (operations with and without normals were mixed); the normals are dropped");
    }
    mesh->indices.assign(s.s_triangles.begin(), s.s_triangles.end());
    mesh->MarkChanged();
    return mesh;
}

engine::SceneObject* MeshGenerator::BuildSceneObject(engine::Material* mat, bool recalculate, std::string name) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("MeshGenerator: \"" + name + "\" needs a scene to be built in");
        return nullptr;
    }
    // The mesh can be changed only until SetMesh receives it as shared and const, so normals are
    // recalculated before that.
    std::shared_ptr<engine::Mesh> mesh = BuildMesh();
    if (recalculate) {
        RecalculateNormals(*mesh);
        // BuildMesh marked the mesh before its normals were replaced, so it is marked again.
        mesh->MarkChanged();
    }
    engine::SceneObject& object = scene->CreateObject(std::move(name));
    object.AddComponent<engine::MeshFilter>()->SetMesh(std::shared_ptr<const engine::Mesh>(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>()->SetMaterial(mat);
    return &object;
}

vec3 MeshGenerator::GetCenterPoint() {
    const auto& verts = Generator().s_verts;
    if (verts.empty()) return vec3(0.0f);
    // Starting from the first vertex instead of zero keeps the origin from stretching the box. The
    // result is the middle of the extents, not an average: x values 0, 0 and 4 give 2.
    vec3 min = verts.front(), max = verts.front();
    for (const vec3& v : verts) {
        min = Components(min, v, true);
        max = Components(max, v, false);
    }
    return (min + max) / 2.0f;
}

void MeshGenerator::CenterMesh() {
    // Taken once before the loop, because the box moves with the vertices. A pure shift leaves
    // normals and indices valid.
    const vec3 center = GetCenterPoint();
    for (vec3& v : Generator().s_verts) v -= center;
}

void MeshGenerator::AddPoint(const vec3& p, const vec2& uv, const Color& color, const vec3& normal) {
    Append(p, uv, ToBytes(color));
    Generator().s_normals.push_back(normal);
}

void MeshGenerator::AddVertex(const MeshVertex& v) { AddPoint(v.Position, v.UV, v.Color, v.Normal); }

void MeshGenerator::AddTriangle(bool backFace) {
    const int32_t n = Count();
    if (n < 3) {
        engine::Log::Error("MeshGenerator: AddTriangle needs three vertices, the mesh has " + std::to_string(n));
        return;
    }
    // Reversing the index order flips the side the triangle faces. With 5 vertices the front is
    // (2, 3, 4) and the back (4, 3, 2).
    if (backFace)
        Indices({n - 1, n - 2, n - 3});
    else
        Indices({n - 3, n - 2, n - 1});
}

void MeshGenerator::AddQuad(bool backFace) {
    const int32_t n = Count();
    if (n < 4) {
        engine::Log::Error("MeshGenerator: AddQuad needs four vertices, the mesh has " + std::to_string(n));
        return;
    }
    // With exactly 4 vertices the front is (0, 1, 2), (0, 2, 3) and the back (2, 1, 0), (3, 2, 0):
    // the same diagonal, with each triangle reversed.
    const int32_t a = n - 4, b = n - 3, c = n - 2, d = n - 1;
    if (backFace)
        Indices({c, b, a, d, c, a});
    else
        Indices({a, b, c, a, c, d});
}

void MeshGenerator::AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3) {
    AddTriangle(p1, p2, p3, Uv1, Uv1, Uv1, White32, White32, White32);
}

void MeshGenerator::AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                                const vec2& uv3) {
    AddTriangle(p1, p2, p3, uv1, uv2, uv3, White32, White32, White32);
}

void MeshGenerator::AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                                const vec2& uv3, const Color32& c) {
    AddTriangle(p1, p2, p3, uv1, uv2, uv3, c, c, c);
}

void MeshGenerator::AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const Color32& c) {
    AddTriangle(p1, p2, p3, Uv1, Uv1, Uv1, c, c, c);
}

void MeshGenerator::AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                                const vec2& uv3, const Color32& c1, const Color32& c2, const Color32& c3) {
    // Read before the appends, so the indices start at this triangle's own first vertex: with 4
    // vertices present they are 4, 5, 6.
    const int32_t b = Count();
    Append(p1, uv1, c1);
    Append(p2, uv2, c2);
    Append(p3, uv3, c3);
    Indices({b, b + 1, b + 2});
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4) {
    AddQuad(p1, p2, p3, p4, Uv1, Uv2, Uv3, Uv4, White32, White32, White32, White32);
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const Color32& c) {
    AddQuad(p1, p2, p3, p4, Uv1, Uv2, Uv3, Uv4, c, c, c, c);
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const Color32& c1,
                            const Color32& c2, const Color32& c3, const Color32& c4) {
    AddQuad(p1, p2, p3, p4, Uv1, Uv2, Uv3, Uv4, c1, c2, c3, c4);
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec2& uv1,
                            const vec2& uv2, const vec2& uv3, const vec2& uv4) {
    AddQuad(p1, p2, p3, p4, uv1, uv2, uv3, uv4, White32, White32, White32, White32);
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec2& uv1,
                            const vec2& uv2, const vec2& uv3, const vec2& uv4, const Color32& c1, const Color32& c2,
                            const Color32& c3, const Color32& c4) {
    // The two triangles share the vertices on the p1–p3 diagonal, so a quad costs 4 vertices and 6
    // indices. With 8 vertices present the indices are 8, 9, 10, 8, 10, 11.
    const int32_t b = Count();
    Append(p1, uv1, c1);
    Append(p2, uv2, c2);
    Append(p3, uv3, c3);
    Append(p4, uv4, c4);
    Indices({b, b + 1, b + 2, b, b + 2, b + 3});
}

void MeshGenerator::AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec3& n1,
                            const vec3& n2, const vec3& n3, const vec3& n4, const Color32& c) {
    AddQuadWithNormals(p1, p2, p3, p4, Uv1, Uv2, Uv3, Uv4, c, c, c, c, n1, n2, n3, n4);
}

void MeshGenerator::AddQuadWithNormals(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4,
                                       const vec2& uv1, const vec2& uv2, const vec2& uv3, const vec2& uv4,
                                       const Color32& c1, const Color32& c2, const Color32& c3, const Color32& c4,
                                       const vec3& n1, const vec3& n2, const vec3& n3, const vec3& n4) {
    // AddQuad writes no normals, so the four added below, in the same corner order, keep both
    // lists in step.
    AddQuad(p1, p2, p3, p4, uv1, uv2, uv3, uv4, c1, c2, c3, c4);
    auto& normals = Generator().s_normals;
    normals.insert(normals.end(), {n1, n2, n3, n4});
}

void MeshGenerator::AddOutlineQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec3&,
                                   const vec3&, const vec3&, const vec3&, const Color& innerColor,
                                   const Color& middleColor, const Color& outlineColor, float outlineWidth,
                                   bool left, bool top, bool right, bool bottom, bool renderCenter,
                                   bool renderOutline) {
    const float w = outlineWidth;
    auto m = [w](const vec3& a, const vec3& b) { return MoveTowards(a, b, w); };
    // In aXY the point starts at corner X and moves w towards corner Y; i1 to i4 are the corners
    // moved in from both sides. For a 10 by 10 square with p1 (0, 0), p2 (0, 10), p3 (10, 10), p4
    // (10, 0) and w = 1, a12 is (0, 1), a43 is (10, 1) and i1 is (1, 1).
    const vec3 a12 = m(p1, p2), a14 = m(p1, p4), a23 = m(p2, p3), a21 = m(p2, p1);
    const vec3 a34 = m(p3, p4), a32 = m(p3, p2), a41 = m(p4, p1), a43 = m(p4, p3);
    const vec3 i1 = m(a12, a43), i2 = m(a23, a14), i3 = m(a34, a21), i4 = m(a41, a32);

    // Each centre corner moves in only from the sides that carry an outline.
    const vec3 c1 = left && bottom ? i1 : bottom ? a12 : left ? a14 : p1;
    const vec3 c2 = left && top ? i2 : top ? a21 : left ? a23 : p2;
    const vec3 c3 = top && right ? i3 : right ? a32 : top ? a34 : p3;
    const vec3 c4 = right && bottom ? i4 : bottom ? a43 : right ? a41 : p4;

    const Color32 inner = ToBytes(innerColor), mid = ToBytes(middleColor), out = ToBytes(outlineColor);
    // The centre is inset by the chosen sides even when the outline itself is not drawn.
    if (renderCenter) AddQuad(c1, c2, c3, c4, inner);
    if (!renderOutline) return;

    // A strip stops short of a corner only if the neighbouring side also has an outline, as a
    // corner square then fills the gap; otherwise it runs to the corner itself. Corner order
    // varies between strips so that all wind like p1 to p4, and the colours follow that order.
    if (left) AddQuad(bottom ? a12 : p1, top ? a21 : p2, c2, c1, out, out, mid, mid);
    if (bottom) AddQuad(left ? a14 : p1, c1, c4, right ? a41 : p4, out, mid, mid, out);
    if (right) AddQuad(c4, c3, top ? a34 : p3, bottom ? a43 : p4, mid, mid, out, out);
    if (top) AddQuad(c2, left ? a23 : p2, right ? a32 : p3, c3, mid, out, out, mid);

    // Only the inner corner gets the middle colour. Each square starts at its outer or inner
    // corner, so the diagonal joins those two and the colours blend alike in both triangles.
    if (left && bottom) AddQuad(p1, a12, i1, a14, out, out, mid, out);
    if (left && top) AddQuad(p2, a23, i2, a21, out, out, mid, out);
    if (right && bottom) AddQuad(i4, a43, p4, a41, mid, out, out, out);
    if (top && right) AddQuad(i3, a32, p3, a34, mid, out, out, out);
}

// The distance is not clamped: moving from x = 0 towards x = 2 by 5 ends at 5, and a negative
// distance moves away.
vec3 MeshGenerator::MoveTowards(const vec3& src, const vec3& dst, float dist) {
    const vec3 d = dst - src;
    const float length = glm::length(d);
    // Guards the division below; written as a negation, it also catches a NaN length.
    if (!(length > 0.0f)) return src;
    return src + d / length * dist;
}

// The result can be a point that is neither input: the minimum of (1, 5, 0) and (3, 2, 0) is (1,
// 2, 0).
vec3 MeshGenerator::Components(const vec3& v1, const vec3& v2, bool min) {
    return min ? glm::min(v1, v2) : glm::max(v1, v2);
}

// These accessors return the live lists, not copies, so later calls change what a held reference
// shows and may invalidate iterators into it.
const std::vector<vec3>& MeshGenerator::Vertices() { return Generator().s_verts; }
const std::vector<vec2>& MeshGenerator::Uvs() { return Generator().s_uvs; }
const std::vector<int32_t>& MeshGenerator::Triangles() { return Generator().s_triangles; }
const std::vector<engine::Color32>& MeshGenerator::Colors() { return Generator().s_colors; }
const std::vector<vec3>& MeshGenerator::Normals() { return Generator().s_normals; }

}  // namespace mesh_tools
