// PhysicsBody: makes its scene object a simulated rigid body. Its shape is made of the
// colliders on the object and on its children that have no body of their own; it turns about
// the object's origin. Units: kilograms, metres, seconds; velocities are in world space,
// angular velocity in radians per second.
//
// Frame moments: joins the physics world when enabled, leaves it when disabled or destroyed.
// Every physics step, after every FixedUpdate, the world applies the forces and accelerations
// added since the last step, steps, writes the new pose into the transform (gameplay reads the
// transform as the physics pose) and then calls the trigger and collision hooks, which already
// see the velocities after the contact. Writing the transform between steps teleports the body
// (a kinematic body is moved there instead, pushing what it meets). Velocity writes, impulses
// and velocity changes act at once.
//
// Defaults: 1 kg, gravity on, not kinematic, no drag, interpolated when drawn.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/core/TypeName.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyEntry;
struct WorldState;
}

class PhysicsBody : public Component {
public:
    DOWNRUSH_TYPE(PhysicsBody)

    ~PhysicsBody() override;

    float Mass() const { return mass; }
    void SetMass(float kilograms);  // above 0; anything else is reported and ignored
    // Velocity damping per second: each step the velocity is divided by (1 + drag · dt).
    float Drag() const { return drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Kinematic bodies are moved by their transform only; they push dynamic bodies aside.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    // Sweeps fast motion against thin geometry so the body cannot pass through it in one step.
    bool ContinuousCollision() const { return continuousCollision; }
    void SetContinuousCollision(bool value);
    bool Interpolate() const { return interpolate; }
    void SetInterpolate(bool value) { interpolate = value; }

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Velocity of a world point fixed to the body (linear plus the spin about the origin).
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

    // The pose of the last physics step (equal to the transform unless gameplay moved it since).
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: `strength` falls off linearly with the distance from the
    // centre to the nearest point of the body's colliders and is 0 at `radius` and beyond
    // (radius 0: no falloff). The direction runs from the centre lowered by `upwardsModifier`
    // metres to the body's origin, so a positive modifier throws bodies upwards.
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    bool InWorld() const { return entry != nullptr; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;

    void Validate();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool continuousCollision = false;
    bool interpolate = true;

    // Held here while the body is out of the world; the world takes them when it joins.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    PhysicsWorld* world = nullptr;
    physics_detail::BodyEntry* entry = nullptr;
};

}  // namespace engine
