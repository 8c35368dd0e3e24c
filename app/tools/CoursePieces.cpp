/*
 * Walks a placed chunk's object tree and tallies what it meets, then turns the tally into one line
 * of text. PiecesOf starts an empty CoursePieces and hands it to Visit, which adds to it by
 * component and tag while descending through the children. Describe reads the finished tally, and
 * Empty rests on Describe.
 */
#include "app/tools/CoursePieces.h"

#include <glm/vec3.hpp>

#include "race/Collectible.h"
#include "race/EffectsZone.h"
#include "race/PickupBoost.h"

namespace app {
namespace {

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// An inactive object ends the walk there, so nothing below it is counted; the only trace it can
// leave is one in orbsHidden.
void Visit(const engine::SceneObject& o, CoursePieces& pieces) {
    if (const auto* orb = o.GetComponent<race::Collectible>()) {
        // An orb its level or chance left out is switched off: count it, look no further.
        (o.ActiveSelf() ? pieces.orbs : pieces.orbsHidden) += 1;
        (void)orb;
        if (!o.ActiveSelf()) return;
    }
    if (!o.ActiveSelf()) return;
    // An object that is both a boost and an orb has already been counted as an orb, so it is kept
    // out of the pads.
    if (o.GetComponent<race::PickupBoost>() && !o.GetComponent<race::Collectible>()) ++pieces.boostPads;
    static constexpr const char* Gates[] = {"x1", "x2", "x3", "x4", "x5"};
    for (int n = 1; n <= 5; ++n)
        if (o.CompareTag(Gates[n - 1])) pieces.gates.push_back(n);
    if (o.CompareTag("FullFlight") || o.CompareTag("FallingFlight")) ++pieces.wingsOut;
    if (o.CompareTag("NoFlight")) ++pieces.wingsIn;
    if (const auto* zone = o.GetComponent<race::EffectsZone>()) {
        // A zone counts as tilting or pushing, not both, and tilting wins. Its barrel rolls are
        // noted separately, so one zone can appear under two headings.
        if (zone->overrideFrameOfReference) ++pieces.tiltZones;
        else if (zone->zoneForce != glm::vec3(0.0f)) ++pieces.pushZones;
        if (zone->barrelRotations != 0) pieces.rolls.push_back(zone->barrelRotations);
    }
    for (const engine::SceneObject* child : o.Children()) Visit(*child, pieces);
}

}  // namespace

// A new kind of piece must be added to Describe, or a chunk holding only that kind counts as empty
// here.
bool CoursePieces::Empty() const { return Describe().empty(); }

std::string CoursePieces::Describe() const {
    std::vector<std::string> parts;
    if (boostPads) parts.push_back(Count(boostPads, "boost pad", "boost pads"));
    // Orbs that are all hidden still get an entry: 0 shown and 5 hidden gives "0 orbs (5 left
    // out)".
    if (orbs || orbsHidden)
        parts.push_back(Count(orbs, "orb", "orbs") + (orbsHidden ? " (" + std::to_string(orbsHidden) + " left out)" : ""));
    if (!gates.empty()) {
        std::string text = "gates";
        for (int n : gates) text += " x" + std::to_string(n);
        parts.push_back(text);
    }
    if (wingsOut) parts.push_back(Count(wingsOut, "wings-out volume", "wings-out volumes"));
    if (wingsIn) parts.push_back(Count(wingsIn, "wings-in volume", "wings-in volumes"));
    if (tiltZones) parts.push_back(Count(tiltZones, "tilting zone", "tilting zones"));
    if (pushZones) parts.push_back(Count(pushZones, "pushing zone", "pushing zones"));
    for (int turns : rolls) parts.push_back("a barrel roll of " + std::to_string(turns) + (turns == 1 || turns == -1 ? " turn" : " turns"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

CoursePieces PiecesOf(const engine::SceneObject& chunk) {
    CoursePieces pieces;
    Visit(chunk, pieces);
    return pieces;
}

}  // namespace app
