/*
 * Collects loose triangle corners in one shared accumulator and turns them into meshes, or into
 * scene objects that carry them. A caller starts a new mesh, adds faces and then builds. The
 * larger face helpers break down into quads, quads into triangles and triangles into points, so
 * two faces never share a corner. Building copies the accumulator and leaves it full, so without a
 * fresh start the next mesh also holds the previous one's triangles. Point lists too long for one
 * mesh are cut into parts, which become children of the target object.
 */
#include "mesh_tools/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "mesh_tools/ColorBytes.h"
#include "mesh_tools/MeshNormals.h"

namespace mesh_tools {
namespace {

using glm::vec2;
using glm::vec3;

// The four lists run in parallel: entry i of each describes point i, and AddPoint grows them
// together. The three current values act like a pen, applied to whatever triangle is added next.
struct State {
    std::vector<vec3> points;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<engine::Color> colors;
    engine::Material* currentMaterial = nullptr;
    engine::Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    vec3 currentNormal{0.0f};
};

// One instance for the whole program, made on first use. Two meshes cannot be collected side by
// side, since their points would mix in the same lists.
State& S() {
    static State state;
    return state;
}

vec3 FaceNormal(const vec3& q1, const vec3& q2, const vec3& q3, const vec3& q4) {
    // The cross product of the diagonals takes all four corners into account, so a slightly bent
    // quad gets an averaged direction. For a cube's top, diagonals (2, 0, -2) and (-2, 0, -2) give
    // (0, 8, 0), which is +y. Reversing the corner order flips the normal.
    const vec3 n = glm::cross(q3 - q1, q4 - q2);
    const float length = glm::length(n);
    // A quad collapsed to a line or a point has no direction; it gets a zero normal instead of a
    // division by zero.
    return length > 0.0f ? n / length : vec3(0.0f);
}

// value ÷ 0.01, truncated toward zero into 32 bits (out-of-range values saturate, NaN is 0).
uint32_t SeedPart(float value) {
    const float scaled = value / 0.01f;
    // NaN fails both range comparisons below, so it has to be caught before the integer cast,
    // which is undefined for it.
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483648.0f) return static_cast<uint32_t>(INT32_MAX);
    if (scaled <= -2147483648.0f) return static_cast<uint32_t>(INT32_MIN);
    // Through int32_t first, so negatives wrap in a defined way: -0.025 scales to -2.5, truncates
    // to -2 and becomes 0xFFFFFFFE.
    return static_cast<uint32_t>(static_cast<int32_t>(scaled));
}

// The mean of the points as listed, so a corner used by two triangles counts twice. The span must
// not be empty, or the division gives NaN; MakeMesh checks this first.
vec3 Centroid(std::span<const vec3> points) {
    // Summed in double: a part holds up to 64,998 points.
    double x = 0.0, y = 0.0, z = 0.0;
    for (const vec3& p : points) {
        x += p.x;
        y += p.y;
        z += p.z;
    }
    const double n = static_cast<double>(points.size());
    return vec3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

template <class T>
std::vector<T> Slice(const std::vector<T>& list, size_t begin, size_t end, size_t pointCount) {
    // The comparison is with the whole list's length, not the slice's. The empty result then fails
    // MakeMesh's own size check, and the part goes without that attribute.
    if (list.size() != pointCount) return {};  // a list that does not match is left out
    return std::vector<T>(list.begin() + static_cast<std::ptrdiff_t>(begin),
                          list.begin() + static_cast<std::ptrdiff_t>(end));
}

// One mesh of `points` with indices 0, 1, ...; recentred and re-normalled as asked.
std::unique_ptr<engine::Mesh> MakeMesh(std::vector<vec3> points, std::vector<vec3> normals, std::vector<vec2> uvs,
                                       const std::vector<engine::Color>& colors, bool reposition, bool rebuildNormals,
                                       vec3& repositionValue) {
    repositionValue = vec3(0.0f);
    auto mesh = std::make_unique<engine::Mesh>();
    const size_t n = points.size();
    // With 7 points, 6 get indices; the seventh stays among the positions but belongs to no
    // triangle.
    size_t whole = n - n % 3;
    if (whole != n)
        engine::Log::Error("MeshBuilder: " + std::to_string(n) + " points do not make whole triangles; the last " +
                           std::to_string(n - whole) + " are left without one");
    mesh->indices.resize(whole);
    std::iota(mesh->indices.begin(), mesh->indices.end(), 0u);
    if (normals.size() == n) mesh->normals = std::move(normals);
    if (uvs.size() == n) mesh->uvs = std::move(uvs);
    if (colors.size() == n) {
        mesh->colors.reserve(n);
        for (const engine::Color& c : colors) mesh->colors.push_back(ToBytes(c));
    }
    // An empty part has no centroid: it stays where it is.
    if (reposition && n > 0) {
        // The centroid must be taken before the points are moved into the mesh below. The caller
        // gets it back as the offset that puts the recentred mesh where its points were.
        repositionValue = Centroid(points);
        for (vec3& p : points) p -= repositionValue;
    }
    mesh->positions = std::move(points);
    // Comes after the indices and positions are in place, as the normals are worked out from the
    // mesh itself and replace those collected with the points.
    if (rebuildNormals) RecalculateNormals(*mesh);
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

// Empties the lists only. The material, colour and normal carry over from the mesh before.
void MeshBuilder::StartNewMesh() {
    State& s = S();
    s.points.clear();
    s.normals.clear();
    s.uvs.clear();
    s.colors.clear();
}

void MeshBuilder::AddPoint(const vec3& pos, const vec3& normal, const vec2& uv, const engine::Color32& color) {
    State& s = S();
    s.points.push_back(pos);
    s.normals.push_back(normal);
    s.uvs.push_back(uv);
    // Colours are held as floats and turned back into bytes in MakeMesh; the round trip returns
    // the same byte.
    s.colors.push_back(ToFloats(color));
}

void MeshBuilder::AddTriangle(const vec3& pos1, const vec3& pos2, const vec3& pos3) {
    AddTriangleWithUVs(pos1, vec2(0.0f), pos2, vec2(0.0f), pos3, vec2(0.0f));
}

// Computes no normal of its own: the three points take the current one, left by the last quad
// added, or zero if there was none. A lone triangle therefore needs its normals rebuilt at build
// time to face its own way.
void MeshBuilder::AddTriangleWithUVs(const vec3& pos1, const vec2& uv1, const vec3& pos2, const vec2& uv2,
                                     const vec3& pos3, const vec2& uv3) {
    const State& s = S();
    const engine::Color32 color = ToBytes(s.currentColor);
    const vec3 normal = s.currentNormal;
    AddPoint(pos1, normal, uv1, color);
    AddPoint(pos2, normal, uv2, color);
    AddPoint(pos3, normal, uv3, color);
}

// Split along the diagonal from pos1 to pos3, giving six points with one flat normal. Both halves
// keep the corner order, so they face the same way.
void MeshBuilder::AddTriangles(const vec3& pos1, const vec3& pos2, const vec3& pos3, const vec3& pos4) {
    S().currentNormal = FaceNormal(pos1, pos2, pos3, pos4);
    AddTriangle(pos1, pos2, pos3);
    AddTriangle(pos1, pos3, pos4);
}

void MeshBuilder::AddTrianglesWithUVs(const vec3& pos1, const vec2& uv1, const vec3& pos2, const vec2& uv2,
                                      const vec3& pos3, const vec2& uv3, const vec3& pos4, const vec2& uv4) {
    S().currentNormal = FaceNormal(pos1, pos2, pos3, pos4);
    AddTriangleWithUVs(pos1, uv1, pos2, uv2, pos3, uv3);
    AddTriangleWithUVs(pos1, uv1, pos3, uv3, pos4, uv4);
}

// The position is the cube's centre, and each size is halved to reach the faces. Corner orders are
// chosen so that the normals point outwards for positive sizes; a single negative size mirrors the
// cube and turns them inwards.
void MeshBuilder::AddCube(const vec3& cubePosition, float width, float height, float depth) {
    const vec3 L = vec3(-1, 0, 0) * (width / 2), R = vec3(1, 0, 0) * (width / 2);
    const vec3 U = vec3(0, 1, 0) * (height / 2), D = vec3(0, -1, 0) * (height / 2);
    const vec3 F = vec3(0, 0, 1) * (depth / 2), B = vec3(0, 0, -1) * (depth / 2);
    const vec3& c = cubePosition;
    AddTriangles(c + L + U + B, c + R + U + B, c + R + D + B, c + L + D + B);  // back
    AddTriangles(c + L + D + F, c + R + D + F, c + R + U + F, c + L + U + F);  // front
    AddTriangles(c + L + U + F, c + L + U + B, c + L + D + B, c + L + D + F);  // left
    AddTriangles(c + R + U + B, c + R + U + F, c + R + D + F, c + R + D + B);  // right
    AddTriangles(c + L + U + F, c + R + U + F, c + R + U + B, c + L + U + B);  // top
    AddTriangles(c + L + D + F, c + L + D + B, c + R + D + B, c + R + D + F);  // bottom
}

// Makes a closed slab: the given quad is one face, and the opposite face lies `width` behind it,
// against the normal. The cracks are distances, not shares, by which corners are drawn towards the
// centre: backCrack on the given face, frontCrack on the offset one. With backCrack 0.1, the
// corner (1, 0, 1) of a square centred on the origin moves to about (0.93, 0, 0.93).
void MeshBuilder::AddQuadWithWidth(const vec3& pos1, const vec3& pos2, const vec3& pos3, const vec3& pos4,
                                   float width, float frontCrack, float backCrack) {
    const vec3 n = FaceNormal(pos1, pos2, pos3, pos4);
    S().currentNormal = n;
    const vec3 offset = -n * width;
    const vec3 center = (pos1 + pos2 + pos3 + pos4) / 4.0f;
    const vec3 corners[4] = {pos1, pos2, pos3, pos4};
    vec3 b[4], f[4];
    for (int k = 0; k < 4; ++k) {
        const vec3 toCenter = center - corners[k];
        const float length = glm::length(toCenter);
        // A corner already at the centre has no direction to move in and stays put.
        const vec3 t = length > 0.0f ? toCenter / length : vec3(0.0f);
        b[k] = corners[k] + t * backCrack;
        f[k] = corners[k] + offset + t * frontCrack;
    }
    AddTriangles(b[0], b[1], b[2], b[3]);
    // Each side runs along its shared edge in the opposite direction to the face above, and the
    // last face lists its corners backwards, which keeps the slab facing outwards all round.
    AddTriangles(b[1], b[0], f[0], f[1]);
    AddTriangles(b[2], b[1], f[1], f[2]);
    AddTriangles(b[3], b[2], f[2], f[3]);
    AddTriangles(b[0], b[3], f[3], f[0]);
    AddTriangles(f[3], f[2], f[1], f[0]);
}

// Repeatable jitter: the seed comes from the arguments, so equal input gives equal output. Values
// within the same 0.01 step, such as 0.021 and 0.025, give the same seed and thus the same
// offsets.
vec2 MeshBuilder::RamdomizeVector(const vec2& v, float xRand, float yRand, int32_t additionalSeed) {
    const uint32_t seed = static_cast<uint32_t>(additionalSeed) ^ SeedPart(xRand) ^ SeedPart(v.y) ^ SeedPart(v.x) ^
                          SeedPart(yRand);
    engine::Random& random = engine::Random::Shared();
    // This reseeds the shared generator, so later draws from it by other code follow on from this
    // seed. x must be drawn before y to keep results the same.
    random.Seed(static_cast<int32_t>(seed));
    const float x = v.x + random.Range(-xRand, xRand);
    const float y = v.y + random.Range(-yRand, yRand);
    return {x, y};
}

std::unique_ptr<engine::Mesh> MeshBuilder::BuildCurrentMesh(bool rebuildNormals) {
    vec3 ignored;
    return BuildCurrentMesh(ignored, false, rebuildNormals);
}

std::unique_ptr<engine::Mesh> MeshBuilder::BuildCurrentMesh(vec3& repositionValue, bool repositionLocaly,
                                                            bool rebuildNormals) {
    const State& s = S();
    return BuildMesh(s.points, s.normals, s.uvs, repositionValue, repositionLocaly, rebuildNormals);
}

std::unique_ptr<engine::Mesh> MeshBuilder::BuildMesh(const std::vector<vec3>& vertices,
                                                     const std::vector<vec3>& normals, const std::vector<vec2>& uvs,
                                                     vec3& repositionValue, bool repositionLocaly,
                                                     bool rebuildNormals) {
    // The colours come from the accumulator even when the caller passes its own vertices; they are
    // used only if their count matches.
    return MakeMesh(vertices, normals, uvs, S().colors, repositionLocaly, rebuildNormals, repositionValue);
}

std::vector<MeshBuilder::Part> MeshBuilder::BuildParts(bool repositionLocaly, bool rebuildNormals) {
    const State& s = S();
    const size_t n = s.points.size();
    std::vector<Part> parts;
    if (n <= MaxVertices) {
        // One mesh is always recentred: the object keeps its place while its pivot moves.
        Part& part = parts.emplace_back();
        part.mesh = BuildCurrentMesh(part.localPosition, true, rebuildNormals);
        return parts;
    }
    // With 64,998 points to a part, 150,000 points make parts of 64,998, 64,998 and 20,004. That
    // size divides by three, so no triangle is cut in two. An exact multiple ends with an empty
    // part, which is not recentred.
    for (size_t a = 0; a <= n / MaxVertices; ++a) {
        const size_t begin = a * MaxVertices, end = std::min(n, begin + MaxVertices);
        Part& part = parts.emplace_back();
        const bool reposition = repositionLocaly && end > begin;
        if (reposition) engine::Log::Info("Repositioning localy.");
        part.mesh = MakeMesh(Slice(s.points, begin, end, n), Slice(s.normals, begin, end, n),
                             Slice(s.uvs, begin, end, n), Slice(s.colors, begin, end, n), reposition,
                             rebuildNormals, part.localPosition);
    }
    return parts;
}

// Only the pointer is kept, so the material must still exist when a scene object is built. Null
// leaves a renderer's material as it is.
void MeshBuilder::SetMaterial(engine::Material* m) { S().currentMaterial = m; }

void MeshBuilder::BuildSceneObject(engine::SceneObject& o, bool repositionLocaly, bool rebuildNormals) {
    engine::Material* material = S().currentMaterial;
    std::vector<Part> parts = BuildParts(repositionLocaly, rebuildNormals);
    if (parts.size() == 1) {
        auto* filter = o.GetComponent<engine::MeshFilter>();
        if (!filter) filter = o.AddComponent<engine::MeshFilter>();
        filter->SetMesh(std::shared_ptr<const engine::Mesh>(std::move(parts[0].mesh)));
        auto* renderer = o.GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = o.AddComponent<engine::MeshRenderer>();
        if (material) renderer->SetMaterial(material);
        // Replaces the object's local position instead of adding to it, so the collected points
        // are read in the parent's space.
        o.GetTransform().SetLocalPosition(parts[0].localPosition);
        return;
    }
    for (size_t a = 0; a < parts.size(); ++a) {
        engine::SceneObject& part = o.GetScene().CreateObject(o.Name() + " part " + std::to_string(a));
        part.GetTransform().SetLocalPosition(parts[a].localPosition);
        part.AddComponent<engine::MeshFilter>()->SetMesh(std::shared_ptr<const engine::Mesh>(std::move(parts[a].mesh)));
        if (material) part.AddComponent<engine::MeshRenderer>()->SetMaterial(material);
        part.SetParent(&o, true);
    }
}

// Returns null when there is no current scene. The components added here are found and reused by
// the overload that fills the object.
engine::SceneObject* MeshBuilder::BuildSceneObject(bool repositonLocaly, bool rebuildNormals) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("MeshBuilder: a mesh needs a scene to be built in");
        return nullptr;
    }
    engine::SceneObject& object = scene->CreateObject("Generated Mesh");
    object.AddComponent<engine::MeshFilter>();
    object.AddComponent<engine::MeshRenderer>();
    BuildSceneObject(object, repositonLocaly, rebuildNormals);
    return &object;
}

// These accessors return references to the live accumulator, not copies: starting a new mesh
// empties the lists, and adding points can invalidate iterators into them.
const std::vector<vec3>& MeshBuilder::Points() { return S().points; }
const std::vector<vec3>& MeshBuilder::Normals() { return S().normals; }
const std::vector<vec2>& MeshBuilder::Uvs() { return S().uvs; }
const std::vector<engine::Color>& MeshBuilder::Colors() { return S().colors; }
const vec3& MeshBuilder::CurrentNormal() { return S().currentNormal; }

}  // namespace mesh_tools
