/*
 * Walks a stack of rings from spot to spot by moving the toy's root to the target at once and
 * letting a routine carry the rings after it, frame by frame. GoTo records where each ring stands
 * in the parent's space, and Hop blends from those records to the new slots. Awake has to make the
 * rings first, or GoTo refuses; swinging refuses a second hop while one runs. Each finished hop
 * flips reversed, which picks the end of the chain that leads the next one.
 */
#include "hazards/SpringToy.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace hazards {
namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void SpringToy::Reflect(engine::Reflector& r) {
    r.Field("cellTemplate", cellTemplate, {.tooltip = "one ring; the landing marker too"});
    r.Field("m_cellsCount", cellsCount, {.tooltip = "rings; at least 2"});
    r.Field("m_cellDistance", cellDistance, {.tooltip = "metres between rings in a stack"});
    r.Field("m_colorGradient", colorGradient);
    r.Field("aimTemplate", aimTemplate);
    r.Field("m_random", random, {.tooltip = "walk by itself to random spots"});
    r.Field("m_minRandomDistance", minRandomDistance, {.tooltip = "metres: the shortest random hop"});
    r.Field("m_maxRandomDistance", maxRandomDistance, {.tooltip = "metres: the random spots' disc is half as wide"});
}

// Points are held in the space of the toy's parent, not the toy's own, because the root jumps at
// the start of a hop and would drag them along.
glm::vec3 SpringToy::ToWorld(const glm::vec3& point) const {
    const engine::SceneObject* parent = Owner().Parent();
    return parent ? parent->GetTransform().TransformPoint(point) : point;
}

glm::vec3 SpringToy::FromWorld(const glm::vec3& point) const {
    const engine::SceneObject* parent = Owner().Parent();
    return parent ? parent->GetTransform().InverseTransformPoint(point) : point;
}

glm::vec3 SpringToy::HomePosition() const { return GetTransform().LocalPosition(); }

void SpringToy::Colour(SpringCell* cell, float at) const {
    if (cell) cell->SetColor(colorGradient.Evaluate(at));
}

void SpringToy::ColourAim(float at) const {
    engine::SceneObject* marker = aim.Get();
    if (!marker) return;
    const engine::Color color = colorGradient.Evaluate(at);
    if (auto* renderer = marker->GetComponentInChildren<engine::MeshRenderer>(true))
        if (engine::Material* material = renderer->MaterialInstance(0)) material->SetColor(engine::Material::BaseColor, color);
    if (auto* trail = marker->GetComponentInChildren<engine::TrailRenderer>(true)) {
        trail->startColor = color;
        trail->endColor = {color.r, color.g, color.b, 0.0f};
    }
}

void SpringToy::Awake() {
    walk.Seed(static_cast<int32_t>(engine::Random::Shared().NextUInt()));
    // Two rings are the least that work: colours and start times divide by the count less one, and
    // the last ring turns by its neighbour.
    if (cellsCount < MinCells) {
        engine::Log::Error(DisplayText() + ": m_cellsCount is " + std::to_string(cellsCount) +
                           ", a spring needs at least 2 rings; it has 2");
        cellsCount = MinCells;
    }
    // Returning here leaves made false, so ResetSpring only clears the hop state and GoTo refuses.
    if (!cellTemplate) {
        engine::Log::Error(DisplayText() + ": no cellTemplate; the toy has no rings");
        return;
    }
    positions.assign(static_cast<size_t>(cellsCount), glm::vec3(0.0f));
    cells.clear();
    for (int32_t k = 0; k < cellsCount; ++k) cells.emplace_back(cellTemplate.Instantiate(&Owner()));
    if (aimTemplate) aim = &engine::Instantiate(*aimTemplate, &Owner());
    landSpotPreview = cellTemplate.Instantiate(&Owner());
    // Set before ResetSpring, which otherwise returns before laying out the rings.
    made = true;
    ResetSpring();
    if (random) {
        if (aim) aim->SetActive(false);
        if (landSpotPreview) landSpotPreview->Owner().SetActive(false);
    }
}

void SpringToy::OnEnable() {
    ResetSpring();
    if (random) RandomGoTo();
}

void SpringToy::Start() {
    if (random) RandomGoTo();
}

void SpringToy::ResetSpring() {
    // A stopped routine never reaches the end of Hop, so the state it would have cleared there is
    // cleared here.
    if (hop) StopRoutine(hop);
    hop = {};
    swinging = false;
    reversed = true;
    if (!made) return;
    const float last = static_cast<float>(cellsCount - 1);
    for (size_t k = 0; k < cells.size(); ++k) {
        SpringCell* cell = cells[k].Get();
        if (!cell) continue;
        cell->GetTransform().SetLocalPosition(Up * cellDistance * static_cast<float>(k));
        cell->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Colour(cell, static_cast<float>(k) / last);
    }
    if (aim) aim->GetTransform().SetLocalScale(glm::vec3(0.25f));
    if (SpringCell* marker = landSpotPreview.Get()) {
        marker->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        marker->Owner().SetActive(false);
    }
}

void SpringToy::RandomGoTo() {
    const glm::vec3 from = HomePosition();
    glm::vec3 target(0.0f);
    // A spot beyond reach of the disc would be drawn for ever: after a few tries the last
    // draw serves, near or not.
    for (int32_t tries = 0; tries < MaxRandomDraws; ++tries) {
        // With maxRandomDistance 6 the spots lie within 3 metres of the parent's origin, so two of
        // them are at most 6 apart.
        const glm::vec3 p = walk.InsideUnitSphere() * maxRandomDistance * 0.5f;
        target = {p.x, 0.0f, p.z};
        if (glm::distance(from, target) >= minRandomDistance) break;
    }
    const glm::vec3 middle = (from + target) * 0.5f + Up * glm::distance(from, target) * 0.5f;
    GoTo(target, middle, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0.0f);
}

float SpringToy::GoTo(const glm::vec3& position, const glm::vec3&, const glm::quat&, float duration,
                      float timeProgress) {
    if (swinging) return HopRefused;
    if (!made) return HopRefused;
    goToPosition = {position.x, 0.0f, position.z};

    // Read before the root moves: the rings are its children and would shift with it. The loop
    // after the move puts them back at these places, from which Hop also starts its arcs.
    for (size_t k = 0; k < cells.size(); ++k)
        if (SpringCell* cell = cells[k].Get()) positions[k] = FromWorld(cell->GetTransform().Position());
    const glm::vec3 aimAt = aim ? FromWorld(aim->GetTransform().Position()) : glm::vec3(0.0f);
    // Only the root and the landing marker move: the rings and the aim stay where they are.
    GetTransform().SetLocalPosition(goToPosition);
    for (size_t k = 0; k < cells.size(); ++k)
        if (SpringCell* cell = cells[k].Get()) cell->GetTransform().SetPosition(ToWorld(positions[k]));
    if (aim) aim->GetTransform().SetPosition(ToWorld(aimAt));

    // The marker takes the colour of the ring that will land at the bottom: the gradient's end
    // when the top ring leads. The aim takes the opposite end.
    Colour(landSpotPreview.Get(), reversed ? 1.0f : 0.0f);
    ColourAim(reversed ? 0.0f : 1.0f);
    if (SpringCell* marker = landSpotPreview.Get()) marker->Owner().SetActive(true);

    hop = StartRoutine(Hop(duration, timeProgress));
    return HopAccepted;
}

void SpringToy::TurnRings(const glm::vec3& hopDirection) {
    const engine::SceneObject* parent = Owner().Parent();
    const glm::vec3 up = parent ? parent->GetTransform().TransformDirection(Up) : Up;
    // A stack standing straight up looks along up itself, where up names no heading: the
    // hop's direction (else the course's) stands in.
    glm::vec3 fallback = parent ? parent->GetTransform().TransformDirection(hopDirection) : hopDirection;
    if (glm::dot(fallback, fallback) < 1e-8f) fallback = parent ? parent->GetTransform().Forward() : glm::vec3(0, 0, 1);
    const size_t n = cells.size();
    for (size_t j = 0; j < n; ++j) {
        SpringCell* cell = cells[j].Get();
        // The last ring has no next one and looks back: with 4 rings, ring 2 faces 3 and ring 3
        // faces 2.
        SpringCell* next = cells[j + 1 < n ? j + 1 : n - 2].Get();
        if (!cell || !next) continue;
        engine::Transform& t = cell->GetTransform();
        const glm::vec3 look = next->GetTransform().Position() - t.Position();
        // Rings at the same place give no direction, so this one keeps the rotation it has.
        if (glm::dot(look, look) < 1e-12f) continue;
        const bool straightUp = glm::length(glm::cross(glm::normalize(look), up)) < 1e-3f;
        const glm::quat facing = engine::Transform::LookRotation(look, straightUp ? fallback : up);
        // Then a quarter turn about its own right axis: the ring's plane across the chain.
        t.SetRotation(facing * engine::Transform::Euler({90.0f, 0.0f, 0.0f}));
    }
}

engine::Routine SpringToy::Hop(float duration, float timeProgress) {
    swinging = true;
    const glm::vec3 target = goToPosition;
    float timer = timeProgress;
    const float half = duration * 0.5f;
    const size_t n = cells.size();
    const float last = static_cast<float>(n - 1);
    // The hop's heading in the parent's space, for rings standing straight up.
    glm::vec3 heading(0.0f);
    for (size_t k = 0; k < n; ++k) heading += target - glm::vec3(positions[k].x, 0.0f, positions[k].z);
    while (timer < duration) {
        // Time advances before the rings are placed, so the last pass has timer at or past
        // duration and puts each ring on its slot.
        timer += engine::Time::DeltaTime();
        for (size_t i = 0; i < n; ++i) {
            // i is the landing slot and k the ring bound for it: with 5 rings and reversed set,
            // ring 4 lands at the bottom and ring 0 on top.
            const size_t k = reversed ? n - 1 - i : i;
            SpringCell* cell = cells[k].Get();
            if (!cell) continue;
            const float start = half * static_cast<float>(i) / last;
            // Clamping holds a ring at its old place until its start. In a 1 second hop of 5 rings
            // the starts are 0, 0.125, 0.25, 0.375 and 0.5, and each ring takes 0.5, so the last
            // lands at 1.
            const float u = half > 0.0f ? Clamp01((timer - start) / half) : 1.0f;
            const float theta = glm::pi<float>() * u;
            const float h = (1.0f - std::cos(theta)) * 0.5f;
            const glm::vec3& p = positions[k];
            const glm::vec3 slot = target + Up * cellDistance * static_cast<float>(i);
            const glm::vec3 above = target + Up * cellDistance * static_cast<float>(i + 1);
            // The sine is 0 at both ends of the arc and 1 at u 0.5, where h is 0.5: a ring going 2
            // metres is then 1 metre along and about 1 metre up.
            const glm::vec3 home = glm::mix(p, slot, Clamp01(h)) + Up * (0.5f * glm::distance(p, above) * std::sin(theta));
            cell->GetTransform().SetPosition(ToWorld(home));
        }
        // Runs after the rings have moved, since each one reads its neighbour's new position.
        TurnRings(heading);
        co_await engine::NextFrame{};
    }
    // The order matters in random mode: RandomGoTo calls GoTo, which refuses while swinging is
    // set, reads reversed, and stores the new routine in hop, so clearing hop afterwards would
    // lose it.
    swinging = false;
    hop = {};
    reversed = !reversed;
    if (random) RandomGoTo();
}

glm::vec3 SpringToy::AimPosition() const { return aim ? aim->GetTransform().Position() : glm::vec3(0.0f); }

void SpringToy::SetAimPosition(const glm::vec3& position) {
    if (aim) aim->GetTransform().SetPosition(position);
}

}  // namespace hazards
