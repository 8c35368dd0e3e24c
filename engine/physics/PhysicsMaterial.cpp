/*
 * Holds surface values inside their legal ranges and combines the values of two touching surfaces.
 * The setters pass through one range check that logs and repairs, and loading runs the stored
 * fields through the same setters. Combining is a free function that takes plain numbers and
 * modes, so it needs no material object.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

namespace engine {
namespace {

std::string Named(const PhysicsMaterial& material) {
    return material.Id().empty() ? std::string("PhysicsMaterial") : "PhysicsMaterial \"" + material.Id() + "\"";
}

// Keeps `value` in [low, high] (high may be infinite), reporting a repair.
float Checked(const PhysicsMaterial& material, const char* field, float value, float low, float high) {
    // NaN fails both comparisons, so it falls through to the repair, where it becomes `low`
    // because std::clamp would hand it back unchanged. A restitution of 1.5 becomes 1, a friction
    // of -0.2 becomes 0.
    if (value >= low && value <= high) return value;
    const float repaired = std::isnan(value) ? low : std::clamp(value, low, high);
    Log::Error(Named(material) + ": " + field + " " + std::to_string(value) + " is outside " +
               std::to_string(low) + (std::isinf(high) ? " and up" : " to " + std::to_string(high)) + "; using " +
               std::to_string(repaired));
    return repaired;
}

constexpr float Unbounded = INFINITY;

}  // namespace

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial material;
    return material;
}

void PhysicsMaterial::SetFriction(float value) { friction = Checked(*this, "friction", value, 0.0f, Unbounded); }

void PhysicsMaterial::SetRollingFriction(float value) {
    rollingFriction = Checked(*this, "rollingFriction", value, 0.0f, Unbounded);
}

void PhysicsMaterial::SetRestitution(float value) { restitution = Checked(*this, "restitution", value, 0.0f, 1.0f); }

void PhysicsMaterial::Reflect(Reflector& r) {
    // The fields are handed over directly, past the setters' range checks, which is why OnLoaded
    // validates afterwards.
    r.Field("friction", friction);
    r.Field("rollingFriction", rollingFriction);
    r.Field("restitution", restitution);
    r.Field("frictionCombine", frictionCombine);
    r.Field("restitutionCombine", restitutionCombine);
}

void PhysicsMaterial::OnLoaded() { Validate(); }

void PhysicsMaterial::Validate() {
    SetFriction(friction);
    SetRollingFriction(rollingFriction);
    SetRestitution(restitution);
}

float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
    // The enum values rise in order of precedence, so the larger mode wins. Friction 0.5 with
    // Average against 0.1 with Minimum gives 0.1; with Average on both sides it gives 0.3.
    switch (std::max(modeA, modeB)) {
        case MaterialCombine::Minimum: return std::min(a, b);
        case MaterialCombine::Multiply: return a * b;
        case MaterialCombine::Maximum: return std::max(a, b);
        case MaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
