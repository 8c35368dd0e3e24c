// A test pilot for the car on a real course: every frame, after the drive's own driver, it
// writes a stick (or hands it to `apply`, at an order of its choosing) that steers the car
// towards the course's centre line a little ahead — or, when a block (Obstacle layer) stands
// on that line, towards the nearest clear lane; on walls and round loops (the car's frame of
// reference tilted) it leaves the stick alone. It stands in for a player's finger where the
// tests need one that reacts.
//
// The centre line runs through the main course's joints: the start chunk's origin, the entry
// point of every chunk on the main course, then straight on past the finish. Between two
// joints it is the cubic that leaves the one and reaches the other along their headings, with
// the distance between them as its pace: exactly the ease of a lateral shift, within a few
// centimetres of a bend's arc, and a straight line over ramps, gaps, drops and bridges.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "level/ConnectionPoint.h"
#include "level/CourseGeometry.h"
#include "level/LevelChunk.h"
#include "level/LevelGenerator.h"
#include "race/CarController.h"

namespace app::testing {

// A joint of the main course seen from above: where it is and which way the road runs there.
struct CoursePose {
    glm::vec3 position{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};  // horizontal, unit
};

// The main course's joints in driving order, and one more `runOut` metres past the last.
inline std::vector<CoursePose> MainCourseJoints(const level::LevelGenerator& generator, float runOut = 150.0f) {
    const auto flat = [](glm::vec3 v) {
        v.y = 0.0f;
        const float length = glm::length(v);
        return length > 0.0f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
    };
    std::vector<CoursePose> joints;
    for (const level::PlacedChunk& chunk : generator.Chunks()) {
        const engine::SceneObject* instance = chunk.instance.Get();
        if (!instance || !chunk.OnMainCourse()) continue;
        const engine::Transform* at = &instance->GetTransform();
        // A chunk joins at the entry point it was placed by (the finish has one per heading,
        // all on one pose); the start chunk at its origin.
        if (chunk.atExit)
            if (const auto* root = instance->GetComponent<level::LevelChunk>())
                for (const level::ConnectionPoint* entry : root->GetPoints(true, false))
                    if (glm::distance(entry->GetTransform().Position(), chunk.joint) < 0.01f)
                        at = &entry->GetTransform();
        joints.push_back({at->Position(), flat(at->Forward())});
    }
    if (!joints.empty()) {
        CoursePose last = joints.back();
        last.position += last.heading * runOut;
        joints.push_back(last);
    }
    return joints;
}

// The centre line through the joints, as points about `step` metres apart.
inline std::vector<glm::vec3> CentreLine(const std::vector<CoursePose>& joints, float step = 1.0f) {
    std::vector<glm::vec3> line;
    for (size_t i = 0; i + 1 < joints.size(); ++i) {
        const CoursePose& a = joints[i];
        const CoursePose& b = joints[i + 1];
        glm::vec3 chord = b.position - a.position;
        chord.y = 0.0f;
        const float pace = glm::length(chord);
        const int steps = std::max(1, static_cast<int>(std::ceil(pace / step)));
        for (int k = 0; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float t2 = t * t, t3 = t2 * t;
            // Cubic Hermite: positions a and b, tangents heading × pace.
            line.push_back((2 * t3 - 3 * t2 + 1) * a.position + (t3 - 2 * t2 + t) * pace * a.heading +
                           (-2 * t3 + 3 * t2) * b.position + (t3 - t2) * pace * b.heading);
        }
    }
    if (!joints.empty()) line.push_back(joints.back().position);
    return line;
}

class CoursePilot : public engine::Component {
public:
    static constexpr float LookAhead = 14.0f;  // metres along the centre line

    using Apply = std::function<void(float stick)>;

    CoursePilot(race::CarController& car, const level::LevelGenerator& course, Apply apply = {}, int order = 10)
        : car(&car), apply(std::move(apply)), order(order), line(CentreLine(MainCourseJoints(course))) {
        for (const level::CourseShape& shape : level::CourseShapes(course, level::ShapeTriangles::BoxesAndGroundTops))
            if (!shape.trigger && shape.layer == ObstacleLayer) {
                const glm::vec3 size = shape.hi - shape.lo;
                blocks.push_back({(shape.lo + shape.hi) * 0.5f, 0.5f * std::max(size.x, size.z)});
            }
    }

    // By default after the drive's driver, whose controls it overwrites.
    int ExecutionOrder() const override { return order; }

    void Update() override {
        const glm::vec3 p = car->GetTransform().Position();
        float stick = 0.0f;
        // On a wall or round a loop the deck and its zones carry the car: the stick stays still.
        if (line.size() >= 2 && !car->FrameTilted()) {
            Follow(p);
            const size_t ahead = std::min(line.size() - 1, along + static_cast<size_t>(LookAhead));
            const size_t from = std::min(ahead, line.size() - 2);
            glm::vec3 forward = line[from + 1] - line[from];
            forward.y = 0.0f;
            forward = glm::normalize(forward);
            const glm::vec3 side{forward.z, 0.0f, -forward.x};
            glm::vec3 aim = line[ahead];
            // The lane nearest the centre whose way from the car is clear of blocks.
            for (const float offset : {0.0f, 2.0f, -2.0f, 4.0f, -4.0f, 5.5f, -5.5f})
                if (Clear(p, aim + side * offset)) {
                    aim += side * offset;
                    break;
                }
            const glm::vec3 to = aim - p;
            const float yaw = glm::degrees(std::atan2(to.x, to.z));
            stick = std::clamp(yaw / car->maxTurn, -1.0f, 1.0f);
        }
        if (apply)
            apply(stick);
        else
            car->SetControls(stick, 0.0f);
    }

    const std::vector<glm::vec3>& Line() const { return line; }

private:
    static constexpr int ObstacleLayer = 9;

    struct Block {
        glm::vec3 centre;
        float radius;
    };
    // Moves `along` to the centre-line point nearest the car (seen from above), searching a
    // little behind and ahead of the last one so that the road below a jump never captures it.
    void Follow(const glm::vec3& p) {
        const size_t first = started ? (along > 8 ? along - 8 : 0) : 0;
        const size_t last = started ? std::min(line.size(), along + 64) : line.size();
        float best = 1e30f;
        for (size_t i = first; i < last; ++i) {
            const float dx = line[i].x - p.x, dz = line[i].z - p.z;
            const float d = dx * dx + dz * dz;
            if (d < best) {
                best = d;
                along = i;
            }
        }
        started = true;
    }
    // Whether a car going straight from `from` to `to` passes no block.
    bool Clear(const glm::vec3& from, const glm::vec3& to) const {
        const glm::vec2 a{from.x, from.z}, b{to.x, to.z};
        const glm::vec2 ab = b - a;
        for (const Block& block : blocks) {
            const glm::vec2 c{block.centre.x, block.centre.z};
            const float t = std::clamp(glm::dot(c - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            if (glm::length(a + ab * t - c) < block.radius + 1.6f && std::abs(block.centre.y - from.y) < 4.0f)
                return false;
        }
        return true;
    }

    race::CarController* car;
    Apply apply;
    int order;
    std::vector<glm::vec3> line;  // the centre line, a point a metre
    size_t along = 0;             // the point nearest the car
    bool started = false;
    std::vector<Block> blocks;
};

}  // namespace app::testing
