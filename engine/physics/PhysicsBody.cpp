/*
 * Gives a scene object its rigid-body settings and the calls that move it. While `entry` is set,
 * motion is read from and written to Bullet's body; without it, the getters fall back on the
 * stored fields and the transform. Most setters store a value and go through Refresh, which
 * repairs bad settings before the world sees them. Continuous forces are summed in the entry,
 * while impulses change the velocity at once. Bullet's body has its origin at the centre of mass,
 * so that point and the object's position are read separately.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldInternals.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

bool FiniteVector(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(const glm::vec3& v) {
    std::string text(1, '(');
    text += std::to_string(v.x);
    text += ", ";
    text += std::to_string(v.y);
    text += ", ";
    text += std::to_string(v.z);
    text += ')';
    return text;
}

}  // namespace

void AxisLocks::Reflect(Reflector& r) {
    r.Field("x", x);
    r.Field("y", y);
    r.Field("z", z);
}

PhysicsBody::~PhysicsBody() {
    if (world && entry) world->RemoveBody(*this);
}

void PhysicsBody::Reflect(Reflector& r) {
    r.Field("mass", mass);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
    r.Field("useGravity", useGravity);
    r.Field("isKinematic", isKinematic);
    r.Field("continuousCollision", continuousCollision);
    r.Field("interpolate", interpolate);
    r.Field("centerOfMass", centerOfMass);
    r.Field("inertiaTensor", inertiaTensor);
    r.Field("lockPosition", lockPosition);
    r.Field("lockRotation", lockRotation);
}

void PhysicsBody::Validate() {
    // Written as a negated comparison so that a NaN, which fails every comparison, is caught as
    // well; the drag checks do the same.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error(DisplayText() + ": mass " + std::to_string(mass) + " must be above 0 kg; using 1");
        mass = 1.0f;
    }
    if (!(drag >= 0.0f)) {
        Log::Error(DisplayText() + ": drag " + std::to_string(drag) + " is negative; using 0");
        drag = 0.0f;
    }
    if (!(angularDrag >= 0.0f)) {
        Log::Error(DisplayText() + ": angularDrag " + std::to_string(angularDrag) + " is negative; using 0");
        angularDrag = 0.0f;
    }
    if (!FiniteVector(centerOfMass)) {
        Log::Error(DisplayText() + ": centerOfMass " + Text(centerOfMass) + " is not a point; using (0, 0, 0)");
        centerOfMass = glm::vec3(0.0f);
    }
    // All zeros passes, and is also the fallback that stands for moments worked out from the
    // colliders.
    if (!FiniteVector(inertiaTensor) || inertiaTensor.x < 0 || inertiaTensor.y < 0 || inertiaTensor.z < 0) {
        Log::Error(DisplayText() + ": inertiaTensor " + Text(inertiaTensor) +
                   " has a moment that is negative or not a number; working it out from the colliders");
        inertiaTensor = glm::vec3(0.0f);
    }
}

// Validation comes first, so the world is handed the repaired values.
void PhysicsBody::Refresh() {
    Validate();
    if (entry) world->RefreshBody(*this);
}

void PhysicsBody::OnEnable() { PhysicsWorld::Of(GetScene()).AddBody(*this); }

void PhysicsBody::OnDisable() {
    if (world && entry) world->RemoveBody(*this);
}

void PhysicsBody::SetMass(float kilograms) {
    // Unlike Validate, which falls back to 1 kg, a bad value here leaves the present mass alone.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::Error(DisplayText() + ": mass " + std::to_string(kilograms) + " must be above 0 kg; kept " +
                   std::to_string(mass));
        return;
    }
    mass = kilograms;
    Refresh();
}

void PhysicsBody::SetDrag(float perSecond) {
    drag = perSecond;
    Refresh();
}

void PhysicsBody::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    Refresh();
}

void PhysicsBody::SetUseGravity(bool value) {
    useGravity = value;
    Refresh();
}

void PhysicsBody::SetKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    Refresh();
}

void PhysicsBody::SetContinuousCollision(bool value) {
    continuousCollision = value;
    Refresh();
}

void PhysicsBody::SetCenterOfMass(const glm::vec3& local) {
    centerOfMass = local;
    Validate();
    // The body's origin is its centre of mass, so moving that point shifts the colliders relative
    // to the body; hence the shape refresh instead of the plain one.
    if (entry) world->RefreshBodyShape(*this);
}

void PhysicsBody::SetInertiaTensor(const glm::vec3& moments) {
    inertiaTensor = moments;
    Refresh();
}

void PhysicsBody::SetPositionLocks(const AxisLocks& locks) {
    lockPosition = locks;
    Refresh();
}

void PhysicsBody::SetRotationLocks(const AxisLocks& locks) {
    lockRotation = locks;
    Refresh();
}

glm::vec3 PhysicsBody::WorldCenterOfMass() const {
    return entry ? ToGlm(entry->rigid->getWorldTransform().getOrigin()) : GetTransform().TransformPoint(centerOfMass);
}

glm::vec3 PhysicsBody::Velocity() const { return entry ? ToGlm(entry->rigid->getLinearVelocity()) : velocity; }

void PhysicsBody::SetVelocity(const glm::vec3& metresPerSecond) {
    // Stored even when there is no entry or the body is kinematic, in which case nothing else
    // happens.
    velocity = metresPerSecond;
    if (!entry || entry->kinematic) return;
    // The factor scales each axis: with (1, 0, 1), a request for (3, 2, 0) sets (3, 0, 0).
    entry->rigid->setLinearVelocity(ToBt(metresPerSecond) * entry->rigid->getLinearFactor());
    // A sleeping body would not move on its new velocity until something woke it.
    entry->rigid->activate(true);
}

glm::vec3 PhysicsBody::AngularVelocity() const {
    return entry ? ToGlm(entry->rigid->getAngularVelocity()) : angularVelocity;
}

void PhysicsBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity = radiansPerSecond;
    if (!entry || entry->kinematic) return;
    entry->rigid->setAngularVelocity(ToBt(radiansPerSecond) * entry->rigid->getAngularFactor());
    entry->rigid->activate(true);
}

glm::vec3 PhysicsBody::PointVelocity(const glm::vec3& worldPoint) const {
    // The spin adds its cross product with the arm from the centre of mass: turning at (0, 2, 0),
    // a point 1 m along x gains (0, 0, -2).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 PhysicsBody::Position() const {
    // Taken from the object's pose, because the rigid body's own origin is the centre of mass. The
    // rotation is the same for both and is read directly.
    return entry ? ToGlm(entry->ObjectPose().getOrigin()) : GetTransform().Position();
}

glm::quat PhysicsBody::Rotation() const {
    return entry ? ToGlm(entry->rigid->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

// Does nothing for a body without an entry or a kinematic one. Forces and accelerations have
// separate sums, since only a force has still to be divided by the mass.
void PhysicsBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry || entry->kinematic) return;
    switch (mode) {
        case ForceMode::Force: entry->force += force; break;
        case ForceMode::Acceleration: entry->acceleration += force; break;
        // An impulse of 500 on 1000 kg adds 0.5 m/s. Going through SetVelocity keeps the per-axis
        // factors in force.
        case ForceMode::Impulse: SetVelocity(Velocity() + force / mass); break;
        case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
    }
    entry->rigid->activate(true);
}

void PhysicsBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!entry || entry->kinematic) return;
    // In world axes, so it matches the torque's frame; only the impulse case uses it, to turn a
    // torque impulse into a change of spin.
    const btMatrix3x3& inverseInertia = entry->rigid->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force: entry->torque += torque; break;
        case ForceMode::Acceleration: entry->angularAcceleration += torque; break;
        case ForceMode::Impulse: SetAngularVelocity(AngularVelocity() + ToGlm(inverseInertia * ToBt(torque))); break;
        case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); break;
    }
    entry->rigid->activate(true);
}

void PhysicsBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!entry || entry->kinematic) return;
    const glm::vec3 arm = worldPoint - WorldCenterOfMass();
    // Acceleration and velocity change are per kilogram: the body's mass turns them into the
    // force or impulse that spins it.
    const bool perKilogram = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // With a mass of 2, an acceleration of (0, 0, 3) at an arm of (1, 0, 0) counts as a force of
    // (0, 0, 6) and gives a torque of (0, -6, 0).
    const glm::vec3 torque = glm::cross(arm, perKilogram ? force * mass : force);
    AddForce(force, mode);
    // AddTorque would take the two per-kilogram modes as changes of spin and leave out the
    // inertia. The torque already includes the mass, so it goes in as a plain torque or impulse.
    AddTorque(torque, mode == ForceMode::Acceleration ? ForceMode::Force
                      : mode == ForceMode::VelocityChange ? ForceMode::Impulse
                                                          : mode);
}

void PhysicsBody::AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardsModifier,
                                    ForceMode mode) {
    if (!entry || entry->kinematic) return;
    const float distance = physics_detail::DistanceToBody(*entry, ToBt(centre));
    // A radius of 0 or less means no limit: the push reaches any distance at full strength.
    if (radius > 0.0f && distance >= radius) return;
    // Falls in a straight line to nothing at the radius: 4 m into a radius of 10 leaves 0.6 of the
    // strength.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upwards. Only the direction uses it; the falloff is still
    // measured from the real centre.
    const glm::vec3 apparentCentre = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = Position() - apparentCentre;
    const float length = glm::length(away);
    // A body sitting right on the blast goes straight up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Applied without a point of contact, so the blast adds no spin.
    AddForce(direction * (strength * falloff), mode);
}

// False for a body without an entry and for a kinematic one, even if Bullet has it inactive.
bool PhysicsBody::IsSleeping() const { return entry && !entry->kinematic && !entry->rigid->isActive(); }

void PhysicsBody::WakeUp() {
    if (entry) entry->rigid->activate(true);
}

}  // namespace engine
