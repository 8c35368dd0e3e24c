#include "level/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"

namespace level {

std::array<glm::vec3, 4> CourseBox::TopFace() const {
    const glm::vec3 top = center + axes[1] * half.y;
    const glm::vec3 r = axes[0] * half.x;
    const glm::vec3 f = axes[2] * half.z;
    return {top - r - f, top + r - f, top + r + f, top - r + f};
}

float CourseBox::Top() const {
    float extent = 0.0f;
    for (int i = 0; i < 3; ++i) extent += std::abs(axes[i].y) * half[i];
    return center.y + extent;
}

std::vector<CourseBox> CourseBoxes(const LevelGenerator& generator) {
    std::vector<CourseBox> boxes;
    const auto& chunks = generator.Chunks();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const engine::SceneObject* instance = chunks[i].instance.Get();
        if (!instance) continue;
        for (const engine::BoxCollider* collider : instance->GetComponentsInChildren<engine::BoxCollider>()) {
            if (!collider->Enabled()) continue;
            // One world matrix per box: its columns are the scaled axes.
            const glm::mat4 world = collider->GetTransform().LocalToWorld();
            CourseBox box;
            box.chunk = i;
            box.object = &collider->Owner();
            box.trigger = collider->IsTrigger();
            box.center = glm::vec3(world * glm::vec4(collider->Center(), 1.0f));
            for (int axis = 0; axis < 3; ++axis) {
                const glm::vec3 column(world[axis]);
                const float length = glm::length(column);
                box.axes[static_cast<size_t>(axis)] = length > 0.0f ? column / length : column;
                box.half[axis] = std::abs(collider->Size()[axis]) * length * 0.5f;
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

bool BoxesOverlap(const CourseBox& a, const CourseBox& b, float tolerance) {
    const glm::vec3 ha = glm::max(a.half - tolerance, glm::vec3(0.0f));
    const glm::vec3 hb = glm::max(b.half - tolerance, glm::vec3(0.0f));
    const glm::vec3 d = b.center - a.center;
    // Separating axis test over the 15 axes of two boxes.
    auto separated = [&](const glm::vec3& axis) {
        const float length = glm::length(axis);
        if (length < 1e-6f) return false;
        const glm::vec3 n = axis / length;
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::abs(glm::dot(a.axes[i], n));
            rb += hb[i] * std::abs(glm::dot(b.axes[i], n));
        }
        return std::abs(glm::dot(d, n)) >= ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

float MainCourseLength(const LevelGenerator& generator) {
    float length = 0.0f;
    const glm::vec3* previous = nullptr;
    for (const PlacedChunk& chunk : generator.Chunks()) {
        if (!chunk.OnMainCourse()) continue;
        if (previous) length += glm::distance(*previous, chunk.joint);
        previous = &chunk.joint;
    }
    return length;
}

}  // namespace level
