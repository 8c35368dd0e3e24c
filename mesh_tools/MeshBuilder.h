// MeshBuilder: the process-wide accumulator of an unindexed, flat-shaded mesh. Every three
// consecutive points are one triangle; a face (two triangles) carries one normal computed from
// its corners. On top of triangles and quads it builds boxes (AddCube) and thick quads with
// shrunken faces (AddQuadWithWidth: neighbouring slabs show cracks between them), and builds
// the result into meshes: recentred on the centroid if asked, and split into parts of at most
// MaxVertices when it is bigger than one mesh may be.
//
// One mesh is under construction at a time, shared by every caller, from StartNewMesh() to a
// build; building does not clear the lists. The current normal keeps its value across meshes.
// Main thread only.
//
// Face normal of corners q1..q4: normalise(cross(q3 − q1, q4 − q2)); for (0,0,0), (0,1,0),
// (1,1,0), (1,0,0) it is (0, 0, −1), the side the face is seen from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace mesh_tools {

class MeshBuilder {
public:
    using vec2 = glm::vec2;
    using vec3 = glm::vec3;

    // A multiple of three: a triangle never straddles two parts.
    static constexpr size_t MaxVertices = 64998;

    // One mesh of a build, with where its pivot goes in the parent's space.
    struct Part {
        std::unique_ptr<engine::Mesh> mesh;
        vec3 localPosition{0.0f};
    };

    static void StartNewMesh();

    // Appends one point (no triangle of its own: three make one).
    static void AddPoint(const vec3& pos, const vec3& normal, const vec2& uv, const engine::Color32& color);
    // A triangle with the current normal and colour.
    static void AddTriangle(const vec3& pos1, const vec3& pos2, const vec3& pos3);
    static void AddTriangleWithUVs(const vec3& pos1, const vec2& uv1, const vec3& pos2, const vec2& uv2,
                                   const vec3& pos3, const vec2& uv3);
    // A flat face: the current normal becomes the face normal, then (q1, q2, q3) and (q1, q3, q4).
    static void AddTriangles(const vec3& pos1, const vec3& pos2, const vec3& pos3, const vec3& pos4);
    // The same with a texture coordinate per corner.
    static void AddTrianglesWithUVs(const vec3& pos1, const vec2& uv1, const vec3& pos2, const vec2& uv2,
                                    const vec3& pos3, const vec2& uv3, const vec3& pos4, const vec2& uv4);
    // An axis-aligned box centred on `cubePosition`, sizes in metres; 36 points, faces outwards.
    static void AddCube(const vec3& cubePosition, float width, float height, float depth);
    // A slab: the quad pos1..pos4 and a copy `width` metres behind it (against its normal),
    // joined by four walls. Cracks pull each corner of the quad's face (backCrack) or of the far
    // face (frontCrack) that many metres towards the centre.
    static void AddQuadWithWidth(const vec3& pos1, const vec3& pos2, const vec3& pos3, const vec3& pos4,
                                 float width, float frontCrack = 0.0f, float backCrack = 0.0f);

    // `v` jittered by up to ±xRand and ±yRand, the same for the same inputs: it re-seeds the
    // shared generator from the inputs, so call it only while content loads, never between the
    // course generator's draws.
    static vec2 RamdomizeVector(const vec2& v, float xRand, float yRand, int32_t additionalSeed = 0);

    // The current lists as one mesh: triangles 0, 1, 2, ...; normals recomputed from the
    // triangles when asked.
    static std::unique_ptr<engine::Mesh> BuildCurrentMesh(bool rebuildNormals = false);
    // The same, recentred on the centroid when `repositionLocaly`; `repositionValue` gets the
    // centroid (zero when not recentred or empty).
    static std::unique_ptr<engine::Mesh> BuildCurrentMesh(vec3& repositionValue, bool repositionLocaly,
                                                          bool rebuildNormals = false);
    // A mesh of the given lists with the current colours (when there are as many).
    static std::unique_ptr<engine::Mesh> BuildMesh(const std::vector<vec3>& vertices, const std::vector<vec3>& normals,
                                                   const std::vector<vec2>& uvs, vec3& repositionValue,
                                                   bool repositionLocaly, bool rebuildNormals = false);
    // The meshes a scene object build makes. Up to MaxVertices points: one part, always
    // recentred. More: consecutive parts of MaxVertices (the last one shorter, and empty when
    // the count is an exact multiple), each recentred when `repositionLocaly`.
    static std::vector<Part> BuildParts(bool repositionLocaly, bool rebuildNormals = false);

    // The material scene object builds give their renderers (none until set; kept across meshes).
    static void SetMaterial(engine::Material* m);
    // Builds into `o`. One part: into o's MeshFilter and MeshRenderer (added when missing), and
    // o moves to the centroid so the mesh keeps its place. More: one child of o per part, each
    // with a MeshFilter and, when a material is set, a MeshRenderer, placed at its centroid
    // (with `repositionLocaly`) and keeping its world placement.
    static void BuildSceneObject(engine::SceneObject& o, bool repositionLocaly = true, bool rebuildNormals = false);
    // The same into a new object "Generated Mesh" of the current scene; null, with an error
    // line, without a scene.
    static engine::SceneObject* BuildSceneObject(bool repositonLocaly = true, bool rebuildNormals = false);

    static const std::vector<vec3>& Points();
    static const std::vector<vec3>& Normals();
    static const std::vector<vec2>& Uvs();
    static const std::vector<engine::Color>& Colors();
    static const vec3& CurrentNormal();
};

}  // namespace mesh_tools
