/*
 * Keeps two copies of a cross-section, current and previous, and writes the surface between them
 * into the shared MeshGenerator lists. Moves and rotations change only the current copy, and
 * emitting a band or cap makes it the previous one. Callers start and build the mesh through
 * MeshGenerator themselves.
 */
#include "mesh_tools/MeshGeneratorBrush.h"

#include <glm/geometric.hpp>

#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {

MeshGeneratorBrush::MeshGeneratorBrush(bool closedOutline, const glm::vec3& startingDirection) : closed(closedOutline) {
    const float length = glm::length(startingDirection);
    // A zero direction keeps the default, +z.
    if (length > 0.0f) currentDirection = startingDirection / length;
}

void MeshGeneratorBrush::AddPoint(const glm::vec3& position, const glm::vec2& uv, const engine::Color& color,
                                  const glm::vec3& normal) {
    points.emplace_back(position, uv, color, normal);
    prevPoints.emplace_back(position, uv, color, normal);
}

void MeshGeneratorBrush::SetCurrentToPrev() {
    // Relies on both lists having equal length, which AddPoint ensures.
    for (size_t i = 0; i < points.size(); ++i) prevPoints[i] = points[i];
}

void MeshGeneratorBrush::Move(const glm::vec3& move) {
    for (MeshVertex& point : points) point.Position += move;
}

void MeshGeneratorBrush::MoveForward(float distance) { Move(currentDirection * distance); }

void MeshGeneratorBrush::Rotate(const glm::quat& rotation) { Rotate(rotation, glm::vec3(0.0f)); }

void MeshGeneratorBrush::Rotate(const glm::quat& rotation, const glm::vec3& pivot) {
    for (MeshVertex& point : points) {
        point.Position = pivot + rotation * (point.Position - pivot);
        // Normals and the sweep direction ignore the pivot, as they have no position.
        point.Normal = rotation * point.Normal;
    }
    currentDirection = rotation * currentDirection;
}

void MeshGeneratorBrush::SetPointColor(size_t i, const engine::Color& color) {
    if (i >= points.size()) return;
    points[i].Color = color;
    prevPoints[i].Color = color;
}

void MeshGeneratorBrush::AddMeshSegment() {
    const size_t n = points.size();
    if (n >= 2) {
        // Four points give 4 bands when closed, the last joining point 3 to point 0, and 3 when
        // open.
        const size_t last = closed ? n - 1 : n - 2;
        for (size_t i = 0; i <= last; ++i) {
            const size_t j = (i + 1) % n;
            const glm::vec3 d = points[i].Position - points[j].Position;
            if (glm::dot(d, d) < 1e-10f) continue;  // a hard edge: no band between twin points
            MeshGenerator::AddVertex(points[i]);
            MeshGenerator::AddVertex(points[j]);
            MeshGenerator::AddVertex(prevPoints[j]);
            MeshGenerator::AddVertex(prevPoints[i]);
            // Indexes the last four vertices, so nothing may be appended in between.
            MeshGenerator::AddQuad(false);
        }
    }
    SetCurrentToPrev();
}

void MeshGeneratorBrush::AddBrushClosing(bool front) {
    const size_t n = points.size();
    // Five points give (0, 1, 2), (0, 2, 3), (0, 3, 4). Writing i + 2 < n avoids unsigned
    // underflow for short sections.
    for (size_t i = 0; i + 2 < n; ++i) {
        MeshGenerator::AddVertex(points[0]);
        MeshGenerator::AddVertex(points[i + 1]);
        MeshGenerator::AddVertex(points[i + 2]);
        MeshGenerator::AddTriangle(!front);
    }
    SetCurrentToPrev();
}

}  // namespace mesh_tools
