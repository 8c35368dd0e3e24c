// A test pilot for the car on a real course: every frame, after the drive's own driver, it
// writes a stick (or hands it to `apply`, at an order of its choosing) that steers the car
// towards the road's centre line a little ahead — found from the course's road boxes
// (Ground-layer box colliders at least a lane wide) — or, when a block (Obstacle layer)
// stands on that line, towards the nearest clear lane. It stands in for a player's finger
// where the tests need one that reacts.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "race/CarController.h"

namespace app::testing {

class CoursePilot : public engine::Component {
public:
    static constexpr float LookAhead = 14.0f;  // metres

    using Apply = std::function<void(float stick)>;

    CoursePilot(race::CarController& car, engine::SceneObject& course, Apply apply = {}, int order = 10)
        : car(&car), apply(std::move(apply)), order(order) {
        for (engine::BoxCollider* box : course.GetComponentsInChildren<engine::BoxCollider>()) {
            const engine::Transform& t = box->Owner().GetTransform();
            if (!box->IsTrigger() && box->Owner().Layer() == 9) {
                const glm::vec3 size = box->Size() * t.LossyScale();
                blocks.push_back({t.TransformPoint(box->Center()), 0.5f * std::max(size.x, size.z)});
                continue;
            }
            if (box->IsTrigger() || box->Owner().Layer() != 8 || box->Size().x < 7.0f) continue;
            Road road;
            road.centre = t.TransformPoint(box->Center());
            glm::vec3 forward = t.Forward();
            forward.y = 0.0f;
            road.forward = glm::normalize(forward);
            road.halfLength = box->Size().z * 0.5f;
            road.halfWidth = box->Size().x * 0.5f;
            roads.push_back(road);
        }
    }

    // By default after the drive's driver, whose controls it overwrites.
    int ExecutionOrder() const override { return order; }

    void Update() override {
        const glm::vec3 p = car->GetTransform().Position();
        const Road* on = Nearest(p);
        float stick = 0.0f;
        if (on) {
            const glm::vec3 toCar = p - on->centre;
            const float along = glm::dot(toCar, on->forward);
            glm::vec3 aim = on->centre + on->forward * (along + LookAhead);
            // Past the end of this box, follow the next one.
            const Road* next = Nearest(aim);
            if (next) aim = next->centre + next->forward * glm::dot(aim - next->centre, next->forward);
            const Road& road = next ? *next : *on;
            const glm::vec3 side{road.forward.z, 0.0f, -road.forward.x};
            // The lane nearest the centre whose way from the car is clear of blocks.
            for (const float offset : {0.0f, 2.0f, -2.0f, 4.0f, -4.0f, 5.5f, -5.5f}) {
                if (std::abs(offset) > road.halfWidth - 1.5f) continue;
                if (Clear(p, aim + side * offset)) {
                    aim += side * offset;
                    break;
                }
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

private:
    struct Road {
        glm::vec3 centre;
        glm::vec3 forward;
        float halfLength;
        float halfWidth;
    };
    struct Block {
        glm::vec3 centre;
        float radius;
    };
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
    // The road box under `p`, or else the nearest to it.
    const Road* Nearest(const glm::vec3& p) const {
        const Road* best = nullptr;
        float bestOutside = 1e30f;
        for (const Road& road : roads) {
            const glm::vec3 d = p - road.centre;
            const float along = std::abs(glm::dot(d, road.forward)) - road.halfLength;
            const float across = std::abs(d.x * road.forward.z - d.z * road.forward.x) - road.halfWidth;
            const float outside = std::max(along, 0.0f) + std::max(across, 0.0f) + std::abs(d.y) * 0.1f;
            if (outside < bestOutside) {
                bestOutside = outside;
                best = &road;
            }
        }
        return best;
    }

    race::CarController* car;
    Apply apply;
    int order;
    std::vector<Road> roads;
    std::vector<Block> blocks;
};

}  // namespace app::testing
