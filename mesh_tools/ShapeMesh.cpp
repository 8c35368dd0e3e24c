#include "mesh_tools/ShapeMesh.h"

#include "engine/core/Log.h"
#include "engine/content/FieldWriter.h"
#include "mesh_tools/CollisionMesh.h"
#include "mesh_tools/MeshGenerator.h"
#include "mesh_tools/ShapeWriter.h"

namespace mesh_tools {
namespace {

// The shortest decimal that reads back as the same float (0.1, not 0.100000001).
std::string Text(float value) { return engine::WriteValue(engine::FieldRef(&value)).dump(); }

}  // namespace

void ShapeChecks::Positive(std::string_view field, float& value, float fallback, std::string_view what) {
    if (value > 0.0f) return;
    problems.Add(field, "expected " + std::string(what) + " above 0 m, got " + Text(value) + "; using " + Text(fallback));
    value = fallback;
}

void ShapeChecks::Within(std::string_view field, float& value, float min, float max, float fallback,
                         std::string_view unit) {
    if (value >= min && value <= max) return;
    const std::string units = unit.empty() ? "" : " " + std::string(unit);
    problems.Add(field, "expected " + Text(min) + " to " + Text(max) + units + ", got " + Text(value) + "; using " +
                            Text(fallback));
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
    for (const auto& problem : problems.List()) engine::Log::Error(TypeName() + ": " + problem.field + ": " + problem.message);

    ShapeBuild built = Build();
    positions = std::move(built.render->positions);
    normals = std::move(built.render->normals);
    colors = std::move(built.render->colors);
    uvs = std::move(built.render->uvs);
    indices = std::move(built.render->indices);
    MarkChanged();
    collision = std::move(built.collision);
}

std::unique_ptr<engine::Mesh> BoxCollision(const glm::vec3& min, const glm::vec3& max) {
    MeshGenerator::StartNewMesh();
    Box(min, max, engine::Color{});
    return WeldedCollisionMesh(*MeshGenerator::BuildMesh());
}

ShapeBuild GeneratorShape() {
    ShapeBuild built;
    built.render = MeshGenerator::BuildMesh();
    built.collision = WeldedCollisionMesh(*built.render);
    return built;
}

}  // namespace mesh_tools
