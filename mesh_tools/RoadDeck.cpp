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

std::vector<Frame> RoadPath(float length, float slope, float bank, float offset, int segments) {
    segments = std::max(segments, 1);
    const float grade = std::tan(glm::radians(slope));
    std::vector<Frame> frames;
    frames.reserve(static_cast<size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        // Smoothstep sideways: the piece leaves and arrives heading straight down the course.
        const glm::vec3 origin(offset * t * t * (3.0f - 2.0f * t), -grade * length * t, length * t);
        const glm::vec3 tangent(offset * 6.0f * t * (1.0f - t), -grade * length, length);
        const float roll = bank * std::sin(std::numbers::pi_v<float> * t);
        const glm::quat rotation = engine::Transform::LookRotation(tangent, glm::vec3(0.0f, 1.0f, 0.0f)) *
                                   glm::angleAxis(glm::radians(roll), glm::vec3(0.0f, 0.0f, 1.0f));
        frames.push_back(Frame{origin, rotation});
    }
    return frames;
}

int AutomaticBands(float length) { return std::max(1, static_cast<int>(std::lround(length / 2.0f))); }

}  // namespace mesh_tools
