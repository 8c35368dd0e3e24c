// PhysicsMaterial: how a collider's surface slides, rolls and bounces. A data asset, shared by
// the colliders that name it ({"asset": "PhysicsMaterial", "friction": 0.1, ...}, or written
// inline in a collider's "material" field), or an object made in code. Where two colliders
// touch, each value is the two sides' values combined by the sides' combine mode; when the two
// modes differ, the later of Average, Minimum, Multiply, Maximum wins (a wall that asks for
// Minimum friction is slippery to every car, whatever the car's own mode).
//
// The world reads the values at every contact, so changes count from the next physics step.
#pragma once

#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeName.h"

#define ENGINE_MATERIAL_COMBINE(X) X(Average, 0) X(Minimum, 1) X(Multiply, 2) X(Maximum, 3)

namespace engine {

enum class MaterialCombine : int32_t { ENGINE_MATERIAL_COMBINE(DOWNRUSH_ENUM_MEMBER) };

}  // namespace engine

DOWNRUSH_ENUM_TRAITS(engine, MaterialCombine, ENGINE_MATERIAL_COMBINE)

namespace engine {

class PhysicsMaterial : public DataAsset {
public:
    DOWNRUSH_TYPE(PhysicsMaterial)

    // What colliders without a material of their own use: friction 0.5, no rolling friction,
    // no bounce, both averaged.
    static const PhysicsMaterial& Default();

    // Sliding friction coefficient, 0 (ice) and up; 1 holds a box on a 45° slope.
    float Friction() const { return friction; }
    void SetFriction(float value);
    // Resistance to rolling, metres of lever arm (Bullet's torsional friction): 0 lets balls
    // and wheels roll for ever, 0.01 stops a rolling ball in a few seconds.
    float RollingFriction() const { return rollingFriction; }
    void SetRollingFriction(float value);
    // Bounciness, 0 (no bounce) to 1 (gives back all the speed of impact).
    float Restitution() const { return restitution; }
    void SetRestitution(float value);
    // Friction and rolling friction share one combine mode.
    MaterialCombine FrictionCombine() const { return frictionCombine; }
    void SetFrictionCombine(MaterialCombine value) { frictionCombine = value; }
    MaterialCombine RestitutionCombine() const { return restitutionCombine; }
    void SetRestitutionCombine(MaterialCombine value) { restitutionCombine = value; }

    void Reflect(Reflector& r) override;
    // Reports and repairs authored values out of range, naming the asset and the field.
    void OnLoaded() override;

private:
    void Validate();

    float friction = 0.5f;
    float rollingFriction = 0.0f;
    float restitution = 0.0f;
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine restitutionCombine = MaterialCombine::Average;
};

// `a` and `b` combined as the two modes say (see PhysicsMaterial).
float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

}  // namespace engine
