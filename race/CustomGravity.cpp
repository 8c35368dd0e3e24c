/*
 * Replaces the engine's gravity on one body with an acceleration summed afresh each physics step.
 * OnEnable switches the built-in pull off and FixedUpdate adds its own, which includes the world's
 * gravity; with both active that part would count twice.
 */
#include "race/CustomGravity.h"

#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"

namespace race {
namespace {

void LogGravity(const char* what, const glm::vec3& g) {
    // Leaves before formatting, since this is called up to three times per body in each physics
    // step.
    if (!engine::Log::DebugWanted()) return;
    char text[96];
    std::snprintf(text, sizeof text, "%s(%.2f, %.2f, %.2f)", what, static_cast<double>(g.x),
                  static_cast<double>(g.y), static_cast<double>(g.z));
    engine::Log::Debug(text);
}

}  // namespace

void CustomGravity::Reflect(engine::Reflector& r) {
    r.Field("gravityScale", gravityScale);
    r.Field("overrideGravity", overrideGravity, {.tooltip = "m/s², added to the world's"});
}

engine::PhysicsBody* CustomGravity::body() {
    if (!m_body) m_body = Owner().GetComponent<engine::PhysicsBody>();
    return m_body.Get();
}

void CustomGravity::OnEnable() {
    if (engine::PhysicsBody* b = body()) b->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
    engine::PhysicsBody* b = body();
    if (!b) return;
    glm::vec3 g(0.0f);
    if (glm::length(zoneOverride) > 0.0f) {
        g += zoneOverride;
        LogGravity("Zone Gravity: ", g);
    }
    if (glm::length(overrideGravity) > 0.0f) {
        g += overrideGravity;
        LogGravity("Override Gravity: ", g);
    }
    g += engine::PhysicsWorld::Of(GetScene()).Gravity();
    LogGravity("Final Gravity: ", g);
    // The scale covers the whole sum: a world pull of -9.81 with an override of +4 at scale 0.5
    // gives -2.905 on that axis.
    b->AddForce(g * gravityScale, engine::ForceMode::Acceleration);
}

}  // namespace race
