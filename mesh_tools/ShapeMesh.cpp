/*
 * Holds what the shapes have in common: checks that repair a field and report it, the rebuild that
 * turns settings into mesh data, and helpers that make collision meshes. Rebuild runs a shape's
 * CheckValues, logs the problems, then calls its Build and takes over the resulting arrays.
 */
#include "mesh_tools/ShapeMesh.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {
namespace {

// The shortest text that reads back as the same float: "0.1" (not "0.100000001"), "20", "1e+30".
std::string Text(float value) {
    char text[64];
    const float size = std::abs(value);
    const bool plain = size == 0.0f || (size >= 1e-4f && size < 1e7f);
    // Adds a digit at a time until the text parses back to the same float: 0.1 fails as "0" and
    // stops at "0.1". NaN never equals itself, so it drops through to the last format.
    for (int digits = plain ? 0 : 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), plain ? "%.*f" : "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

void ShapeChecks::Positive(std::string_view field, float& value, float fallback, std::string_view what) {
    // Written so that NaN fails too and is replaced. Past this line, a value above 0 can only be
    // too large, which picks the wording of the limit.
    if (value > 0.0f && value <= MaxSize) return;
    const std::string limit = value > 0.0f ? " of at most " + Text(MaxSize) + " m" : " above 0 m";
    problems.Add(field, "expected " + std::string(what) + limit + ", got " + Text(value) + "; using " + Text(fallback));
    value = fallback;
}

void ShapeChecks::Within(std::string_view field, float& value, float min, float max, float fallback,
                         std::string_view unit) {
    // Both ends are allowed, and NaN fails the test. The fallback is not checked, so callers must
    // pass one inside the range.
    if (value >= min && value <= max) return;
    std::string message = "expected " + Text(min) + " to " + Text(max);
    if (!unit.empty()) message.append(" ").append(unit);
    problems.Add(field, message + ", got " + Text(value) + "; using " + Text(fallback));
    value = fallback;
}

void ShapeChecks::Within(std::string_view field, int32_t& value, int32_t min, int32_t max, int32_t fallback) {
    if (value >= min && value <= max) return;
    problems.Add(field, "expected " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                            std::to_string(value) + "; using " + std::to_string(fallback));
    value = fallback;
}

void ShapeMesh::Rebuild() {
    engine::FieldProblems problems;
    CheckValues(problems);
    for (const auto& problem : problems.List())
        engine::Log::Error(TypeName() + ": " + problem.field + ": " + problem.message);

    // Must follow CheckValues, which may have changed the fields Build reads. Build has to return
    // a render mesh, as it is dereferenced without a test.
    ShapeBuild built = Build();
    positions = std::move(built.render->positions);
    normals = std::move(built.render->normals);
    colors = std::move(built.render->colors);
    uvs = std::move(built.render->uvs);
    indices = std::move(built.render->indices);
    MarkChanged();
    collision = std::move(built.collision);
}

// Opens a new mesh in the shared generator, so finish the render mesh with BuildMesh before
// calling this.
std::unique_ptr<engine::Mesh> BoxCollision(const glm::vec3& min, const glm::vec3& max) {
    MeshGenerator::StartNewMesh();
    Box(min, max, engine::Color{});
    return WeldedCollisionMesh(*MeshGenerator::BuildMesh());
}

// Finishes the mesh the caller has opened and filled. Render comes first because the collision is
// welded from it.
ShapeBuild GeneratorShape() {
    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    built.collision = WeldedCollisionMesh(*built.render);
    return built;
}

}  // namespace mesh_tools
