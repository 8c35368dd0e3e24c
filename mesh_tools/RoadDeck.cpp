#include "mesh_tools/RoadDeck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"

namespace mesh_tools {
namespace {

constexpr float LineWidth = 0.3f;  // metres

}  // namespace

namespace {

enum class Paint { Side, Road, Curb, Line };

// The deck's corners, clockwise from the bottom left, and what paints the side each one starts.
Profile Outline(const RoadDeck& deck, std::vector<Paint>& paints) {
    const float half = deck.width / 2.0f, t = deck.thickness;
    const bool curbs = deck.curbWidth > 0.0f && deck.curbHeight > 0.0f;
    const float c = curbs ? std::min(deck.curbWidth, half * 0.45f) : 0.0f, h = deck.curbHeight;
    const bool line = deck.centerLine && half - c > LineWidth;
    Profile p;
    p.capColor = deck.side;
    auto add = [&](float x, float y, Paint paint) {
        const engine::Color& color = paint == Paint::Side   ? deck.side
                                     : paint == Paint::Road ? deck.road
                                     : paint == Paint::Curb ? deck.curb
                                                            : deck.line;
        p.Add(x, y, color);
        paints.push_back(paint);
    };
    add(-half, -t, Paint::Side);
    if (curbs) {
        add(-half, 0.0f, Paint::Curb);
        add(-half, h, Paint::Curb);
        add(-half + c, h, Paint::Curb);
    }
    add(-half + c, 0.0f, Paint::Road);
    if (line) {
        add(-LineWidth / 2, 0.0f, Paint::Line);
        add(LineWidth / 2, 0.0f, Paint::Road);
    }
    if (curbs) {
        add(half - c, 0.0f, Paint::Curb);
        add(half - c, h, Paint::Curb);
        add(half, h, Paint::Curb);
    }
    add(half, 0.0f, Paint::Side);
    add(half, -t, Paint::Side);
    return p;
}

}  // namespace

Profile DeckProfile(const RoadDeck& deck) {
    std::vector<Paint> paints;
    return Outline(deck, paints);
}

Recolor DeckStripes(const RoadDeck& deck) {
    std::vector<Paint> paints;
    Outline(deck, paints);
    return [deck, paints](size_t band, std::vector<engine::Color>& colors) {
        const bool even = band % 2 == 0;
        for (size_t i = 0; i < paints.size(); ++i) {
            if (paints[i] == Paint::Curb) colors[i] = even ? deck.curb : deck.curbStripe;
            if (paints[i] == Paint::Line) colors[i] = even ? deck.line : deck.road;
        }
    };
}

namespace {

// The point of the piece a share `t` of the way along, and the way it runs there (not unit).
struct PathPoint {
    glm::vec3 origin;
    glm::vec3 tangent;
};

PathPoint PointAt(float length, const RoadBend& bend, float t) {
    const float turn = glm::radians(bend.turn);
    const float heading = turn * t;
    const glm::vec3 ahead(std::sin(heading), 0.0f, std::cos(heading));
    const glm::vec3 right(std::cos(heading), 0.0f, -std::sin(heading));
    // The arc; a straight line when it does not turn.
    glm::vec3 arc(0.0f, 0.0f, length * t);
    if (turn != 0.0f) {
        const float radius = length / turn;
        arc = glm::vec3(radius * (1.0f - std::cos(heading)), 0.0f, radius * std::sin(heading));
    }
    // Smoothstep sideways: the piece leaves and arrives along the arc.
    const float side = bend.offset * t * t * (3.0f - 2.0f * t);
    const float sideRate = bend.offset * 6.0f * t * (1.0f - t);
    const float fall = std::tan(glm::radians(bend.slope)) * length;
    PathPoint p;
    p.origin = arc + right * side + glm::vec3(0.0f, -fall * t, 0.0f);
    // d/dt of the above; the right axis turns backwards as the heading grows.
    p.tangent = ahead * (length - side * turn) + right * sideRate + glm::vec3(0.0f, -fall, 0.0f);
    return p;
}

Frame FrameAt(float length, const RoadBend& bend, float t) {
    const PathPoint p = PointAt(length, bend, t);
    const float roll = bend.bank * std::sin(std::numbers::pi_v<float> * t);
    const glm::quat rotation = engine::Transform::LookRotation(p.tangent, glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(roll), glm::vec3(0.0f, 0.0f, 1.0f));
    return Frame{p.origin, rotation};
}

}  // namespace

std::vector<Frame> RoadPath(float length, const RoadBend& bend, int segments) {
    segments = std::max(segments, 1);
    std::vector<Frame> frames;
    frames.reserve(static_cast<size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k)
        frames.push_back(FrameAt(length, bend, static_cast<float>(k) / static_cast<float>(segments)));
    return frames;
}

std::vector<Frame> RoadCollisionPath(float length, const RoadBend& bend, int segments) {
    segments = std::max(segments, 1);
    // The eased ends take at most a quarter of a short piece each.
    const float ease = std::min(JointEase, length * 0.25f) / length;
    std::vector<Frame> frames;
    frames.reserve(static_cast<size_t>(segments) + 3);
    frames.push_back(FrameAt(length, bend, 0.0f));
    frames.push_back(FrameAt(length, bend, ease));
    for (int k = 1; k < segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        if (t > ease && t < 1.0f - ease) frames.push_back(FrameAt(length, bend, t));
    }
    frames.push_back(FrameAt(length, bend, 1.0f - ease));
    frames.push_back(FrameAt(length, bend, 1.0f));
    frames.front().origin.y -= JointSink;
    frames.back().origin.y -= JointSink;
    return frames;
}

RoadEnd EndOf(float length, const RoadBend& bend) { return {PointAt(length, bend, 1.0f).origin, bend.turn}; }

void CheckTurn(ShapeChecks& check, float& turn, float length, float width) {
    // The inside edge keeps a radius of its own: the arc's radius stays above the half-width
    // (a 16 m road 20 m long turns at most 128 degrees), in whole degrees.
    const float most = std::min(180.0f, std::floor(glm::degrees(0.9f * length / (width / 2.0f))));
    check.Within("turn", turn, -most, most, 0.0f, "degrees");
}

int AutomaticBands(float length) { return std::max(1, static_cast<int>(std::lround(length / 2.0f))); }

}  // namespace mesh_tools
