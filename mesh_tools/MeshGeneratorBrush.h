// MeshGeneratorBrush: sweeps a cross-section through the MeshGenerator. The section is a ring
// (closed) or a strip (open) of points; move and rotate it step by step and each
// AddMeshSegment() emits a band of quads between where it is and where it was, with the points'
// own colours and normals. Every quad has its own four vertices.
//
// Which way the bands face: a band quad runs (current i, current j, previous j, previous i).
// Swept along +z, a ring that runs clockwise as seen looking along the sweep (x right, y up)
// gives bands facing away from its centre. AddBrushClosing(front) fans over the current points
// in ring order and faces like the ring's own winding (front) or against it; for that same
// clockwise ring it faces back along the sweep, so such a solid is closed with
// AddBrushClosing(true) at its start and AddBrushClosing(false) at its end.
//
// Two neighbouring points at the same place make a hard edge: the band between them is
// skipped, and each point carries the normal of its own side.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "mesh_tools/MeshVertex.h"

namespace mesh_tools {

class MeshGeneratorBrush {
public:
    MeshGeneratorBrush(bool closed, const glm::vec3& startingDirection);

    bool Closed() const { return closed; }
    void SetClosed(bool value) { closed = value; }

    // Appends a point to the cross-section (and a separate copy to the previous one).
    void AddPoint(const glm::vec3& position, const glm::vec2& uv, const engine::Color& color,
                  const glm::vec3& normal);
    // One band of quads between the previous and the current section; then current → previous.
    // Fewer than two points emit nothing.
    void AddMeshSegment();
    // A triangle fan over the current points; then current → previous. Fewer than three emit nothing.
    void AddBrushClosing(bool front = true);

    void Move(const glm::vec3& move);
    void MoveForward(float distance);
    // Turns positions about the world origin (or `pivot`), normals and the sweep direction.
    void Rotate(const glm::quat& rotation);
    void Rotate(const glm::quat& rotation, const glm::vec3& pivot);
    void SetCurrentToPrev();

    // Recolours point i in both sections, so the next band is all in the new colour (stripes).
    void SetPointColor(size_t i, const engine::Color& color);

    const std::vector<MeshVertex>& Points() const { return points; }
    const glm::vec3& CurrentDirection() const { return currentDirection; }

private:
    bool closed = false;
    std::vector<MeshVertex> points;
    std::vector<MeshVertex> prevPoints;
    glm::vec3 currentDirection{0.0f, 0.0f, 1.0f};
};

}  // namespace mesh_tools
