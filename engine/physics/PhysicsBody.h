// PhysicsBody: makes its scene object a simulated rigid body. Its shape is made of the
// colliders on the object and on its children that have no body of their own; it turns about
// its centre of mass, which is the object's origin unless `centerOfMass` moves it. Units:
// kilograms, metres, seconds; velocities are in world space, angular velocity in radians per
// second; the linear velocity is that of the centre of mass.
//
// Frame moments: joins the physics world when enabled, leaves it when disabled or destroyed.
// Every physics step, after every FixedUpdate, the world applies the forces and accelerations
// added since the last step, steps, writes the new pose into the transform (gameplay reads the
// transform as the physics pose) and then calls the trigger and collision hooks, which already
// see the velocities after the contact. Writing the transform between steps teleports the body
// (a kinematic body is moved there instead, pushing what it meets). Velocity writes, impulses
// and velocity changes act at once.
//
// Fast bodies: with `continuousCollision` on (the default), a body that moves more than half
// its thinnest size in one step is swept along its path, so it stops at walls, meshes and
// kinematic bodies instead of passing through them; slower bodies cost nothing extra. Trigger
// crossings are always found along the path (see PhysicsWorld).
//
// Locks (world axes): a locked position axis never moves through physics (gravity, forces,
// contacts, velocity writes); a locked rotation axis never turns (a car that turns its model
// itself locks all three, so it always lands on its wheels).
//
// Defaults: 1 kg, gravity on, not kinematic, no drag, continuous collision, interpolated when
// drawn, inertia from the colliders, nothing locked.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyEntry;
struct WorldState;
}

// Which world axes a body may not move along (or turn about).
struct AxisLocks {
    bool x = false;
    bool y = false;
    bool z = false;

    static AxisLocks All() { return {true, true, true}; }
    bool Any() const { return x || y || z; }
    bool operator==(const AxisLocks&) const = default;
    void Reflect(Reflector& r);
};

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
    // Off: the body is only tested where each step leaves it (for many slow props).
    bool ContinuousCollision() const { return continuousCollision; }
    void SetContinuousCollision(bool value);
    bool Interpolate() const { return interpolate; }
    void SetInterpolate(bool value) { interpolate = value; }

    // In the object's local space, metres.
    glm::vec3 CenterOfMass() const { return centerOfMass; }
    void SetCenterOfMass(const glm::vec3& local);
    glm::vec3 WorldCenterOfMass() const;
    // Principal moments of inertia about the centre of mass along the object's axes, kg·m².
    // (0, 0, 0): worked out from the colliders and the mass.
    glm::vec3 InertiaTensor() const { return inertiaTensor; }
    void SetInertiaTensor(const glm::vec3& moments);
    AxisLocks PositionLocks() const { return lockPosition; }
    void SetPositionLocks(const AxisLocks& locks);
    AxisLocks RotationLocks() const { return lockRotation; }
    void SetRotationLocks(const AxisLocks& locks);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Velocity of a world point fixed to the body (linear plus the spin about the centre of mass).
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

    // The object's pose of the last physics step (equal to the transform unless gameplay moved
    // it since).
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push at a world point: it moves the body as AddForce does and also spins it about its
    // centre of mass. In Acceleration and VelocityChange modes the value is per kilogram, as
    // if the whole body were pushed at that point (the mass cancels; the inertia does not).
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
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
    void Refresh();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool continuousCollision = true;
    bool interpolate = true;
    glm::vec3 centerOfMass{0.0f};
    glm::vec3 inertiaTensor{0.0f};
    AxisLocks lockPosition;
    AxisLocks lockRotation;

    // Held here while the body is out of the world; the world takes them when it joins.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    PhysicsWorld* world = nullptr;
    physics_detail::BodyEntry* entry = nullptr;
};

}  // namespace engine
