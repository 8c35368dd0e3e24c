// CoursePieces: what a placed chunk holds for the cars to drive through — boost pads, orbs
// (those shown on this level), multiplier gates, the flight volumes, and its effect zones by
// what they do (tilt the cars' "down", push them up, start barrel rolls) — as `--course`
// lists it under the chunk's line and `--course-map` draws it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace app {

struct CoursePieces {
    int boostPads = 0;
    int orbs = 0;       // shown on this level
    int orbsHidden = 0; // left out by their levels or chance
    std::vector<int> gates;  // multipliers, in the chunk's order
    int wingsOut = 0;   // "FullFlight" and "FallingFlight" volumes
    int wingsIn = 0;    // "NoFlight" volumes
    int tiltZones = 0;
    int pushZones = 0;  // updrafts and other pushes
    std::vector<int> rolls;  // barrel turns of the zones that start them

    bool Empty() const;
    // "3 boost pads, orbs 4 (5 left out), gates x2 x1 x3, ..."; empty when there is nothing.
    std::string Describe() const;
};

CoursePieces PiecesOf(const engine::SceneObject& chunk);

}  // namespace app
