/*
 * Sweeps a section by holding two copies of its points, the current one and the previous one.
 * Moving and turning touch only the current copy, so the gap between the two is the band that
 * AddMeshSegment fills with quads. Both emitting methods append to the shared MeshGenerator lists
 * and then copy current over previous, so the next band starts where the last one ended.
 */
#include "mesh_tools/MeshGeneratorBrush.h"

#include <glm/geometric.hpp>

#include "mesh_tools/MeshGenerator.h"

namespace mesh_tools {

MeshGeneratorBrush::MeshGeneratorBrush(bool closed, const glm::vec3& startingDirection) : m_closed(closed) {
    const float length = glm::length(startingDirection);
    // A zero direction keeps the default of +z instead of dividing by zero.
    if (length > 0.0f) m_currentDirection = startingDirection / length;
}

void MeshGeneratorBrush::AddPoint(const glm::vec3& position, const glm::vec2& uv, const engine::Color& color,
                                  const glm::vec3& normal) {
    m_points.emplace_back(position, uv, color, normal);
    // Both lists grow together, which lets the other methods use one index for both without a
    // second bounds check.
    m_prevPoints.emplace_back(position, uv, color, normal);
}

void MeshGeneratorBrush::SetCurrentToPrev() {
    for (size_t i = 0; i < m_points.size(); ++i) m_prevPoints[i] = m_points[i];
}

void MeshGeneratorBrush::Move(const glm::vec3& move) {
    for (MeshVertex& point : m_points) point.Position += move;
}

void MeshGeneratorBrush::MoveForward(float distance) { Move(m_currentDirection * distance); }

void MeshGeneratorBrush::Rotate(const glm::quat& rotation) { Rotate(rotation, glm::vec3(0.0f)); }

void MeshGeneratorBrush::Rotate(const glm::quat& rotation, const glm::vec3& pivot) {
    for (MeshVertex& point : m_points) {
        point.Position = pivot + rotation * (point.Position - pivot);
        point.Normal = rotation * point.Normal;
    }
    m_currentDirection = rotation * m_currentDirection;
}

void MeshGeneratorBrush::SetPointColor(size_t i, const engine::Color& color) {
    if (i >= m_points.size()) return;
    m_points[i].Color = color;
    m_prevPoints[i].Color = color;
}

void MeshGeneratorBrush::AddMeshSegment() {
    const size_t n = m_points.size();
    if (n >= 2) {
        // With four points a closed ring joins 0–1, 1–2, 2–3 and 3–0; an open strip stops at 2–3.
        const size_t last = m_closed ? n - 1 : n - 2;
        for (size_t i = 0; i <= last; ++i) {
            const size_t j = (i + 1) % n;
            const glm::vec3 d = m_points[i].Position - m_points[j].Position;
            if (glm::dot(d, d) < 1e-10f) continue;  // a hard edge: no band between twin points
            MeshGenerator::AddVertex(m_points[i]);
            MeshGenerator::AddVertex(m_points[j]);
            MeshGenerator::AddVertex(m_prevPoints[j]);
            MeshGenerator::AddVertex(m_prevPoints[i]);
            // Indexes the last four vertices appended, so nothing else may be added between them
            // and this call.
            MeshGenerator::AddQuad(false);
        }
    }
    SetCurrentToPrev();
}

void MeshGeneratorBrush::AddBrushClosing(bool front) {
    const size_t n = m_points.size();
    for (size_t i = 0; i + 2 < n; ++i) {
        MeshGenerator::AddVertex(m_points[0]);
        MeshGenerator::AddVertex(m_points[i + 1]);
        MeshGenerator::AddVertex(m_points[i + 2]);
        MeshGenerator::AddTriangle(!front);
    }
    SetCurrentToPrev();
}

}  // namespace mesh_tools
