// MeshGenerator: the process-wide accumulator of an indexed mesh. Callers append points,
// triangles and quads (plain, coloured, textured, with normals, with a coloured outline) and
// then build the result into an engine::Mesh. MeshGeneratorBrush sweeps cross-sections into it.
//
// One mesh is under construction at a time, shared by every caller, from StartNewMesh() to a
// build; building does not clear the lists. Main thread only. Content loading is when meshes
// are built (the shape library); gameplay never calls it.
//
// Conventions:
//  - a triangle (a, b, c) faces the side its normal normalise(cross(b − a, c − a)) points to:
//    (0,0,0), (0,1,0), (1,1,0) faces (0, 0, −1);
//  - a quad p1..p4 is the triangles (p1, p2, p3) and (p1, p3, p4); given without texture
//    coordinates its corners get (0, 0), (0, 1), (1, 1), (1, 0); a shape given without colours
//    is white; a triangle without texture coordinates gets (0, 0) at every corner;
//  - only AddPoint, AddVertex, the quads that take normals and the brush write normals. Build a
//    mesh wholly from those or wholly from the others: the normal list must be empty or as
//    long as the vertex list. (BuildMesh drops a half-filled normal list with an error line.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "mesh_tools/MeshVertex.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace mesh_tools {

class MeshGenerator {
public:
    using Color = engine::Color;
    using Color32 = engine::Color32;
    using vec2 = glm::vec2;
    using vec3 = glm::vec3;

    // Lifecycle.
    static void StartNewMesh();
    // A new mesh holding copies of the lists: vertices, texture coordinates, colours, normals,
    // indices.
    static std::unique_ptr<engine::Mesh> BuildMesh();
    // A new scene object named `name` in the current scene, showing the mesh with `mat` (a
    // MeshFilter that keeps the mesh, and a MeshRenderer; no material draws the default one).
    // `recalculate`: normals from the triangles first. Null, with an error line, without a scene.
    static engine::SceneObject* BuildSceneObject(engine::Material* mat, bool recalculate = false,
                                                 std::string name = "Generated Mesh");
    // The centre of the vertices' bounding box; (0, 0, 0) for an empty mesh.
    static vec3 GetCenterPoint();
    // Moves every vertex so that the bounding box is centred on the origin (nothing when empty).
    static void CenterMesh();

    // Appending one vertex, without indices.
    static void AddPoint(const vec3& p, const vec2& uv, const Color& color, const vec3& normal);
    static void AddVertex(const MeshVertex& v);

    // Indexing the vertices last appended: the last three, or the last four as a quad.
    static void AddTriangle(bool backFace = false);
    static void AddQuad(bool backFace = false);

    // Whole triangles (colours in bytes).
    static void AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3);
    static void AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                            const vec2& uv3);
    static void AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                            const vec2& uv3, const Color32& c);
    static void AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const Color32& c);
    static void AddTriangle(const vec3& p1, const vec3& p2, const vec3& p3, const vec2& uv1, const vec2& uv2,
                            const vec2& uv3, const Color32& c1, const Color32& c2, const Color32& c3);

    // Whole quads (colours in bytes).
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4);
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const Color32& c);
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const Color32& c1,
                        const Color32& c2, const Color32& c3, const Color32& c4);
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec2& uv1,
                        const vec2& uv2, const vec2& uv3, const vec2& uv4);
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec2& uv1,
                        const vec2& uv2, const vec2& uv3, const vec2& uv4, const Color32& c1, const Color32& c2,
                        const Color32& c3, const Color32& c4);
    static void AddQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec3& n1,
                        const vec3& n2, const vec3& n3, const vec3& n4, const Color32& c);
    static void AddQuadWithNormals(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec2& uv1,
                                   const vec2& uv2, const vec2& uv3, const vec2& uv4, const Color32& c1,
                                   const Color32& c2, const Color32& c3, const Color32& c4, const vec3& n1,
                                   const vec3& n2, const vec3& n3, const vec3& n4);

    // A quad p1 → p2 → p3 → p4 with a band of `outlineWidth` metres along the chosen sides:
    // outline colour on the outer edge, middle colour on the inner edge, the centre in the
    // inner colour. Sides: left p1–p2, top p2–p3, right p3–p4, bottom p4–p1. d1..d4 are taken
    // for callers that pass them and do not change the result. No normals.
    // Emits up to 9 quads: the centre, then the strips (left, bottom, right, top), then the
    // corner squares (left-bottom, left-top, right-bottom, top-right).
    static void AddOutlineQuad(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, const vec3& d1,
                               const vec3& d2, const vec3& d3, const vec3& d4, const Color& innerColor,
                               const Color& middleColor, const Color& outlineColor, float outlineWidth,
                               bool left = true, bool top = true, bool right = true, bool bottom = true,
                               bool renderCenter = true, bool renderOutline = true);

    // src moved `dist` metres towards dst (src itself when they coincide).
    static vec3 MoveTowards(const vec3& src, const vec3& dst, float dist);
    // The per-axis minimum of the two vectors when `min`, else the per-axis maximum.
    static vec3 Components(const vec3& v1, const vec3& v2, bool min);

    // The lists under construction, read-only.
    static const std::vector<vec3>& Vertices();
    static const std::vector<vec2>& Uvs();
    static const std::vector<int32_t>& Triangles();
    static const std::vector<Color32>& Colors();
    static const std::vector<vec3>& Normals();
};

}  // namespace mesh_tools
