// How a push given to a PhysicsBody turns into a change of velocity. dt is the fixed step.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // newtons, over the next step: Δv = F·dt / m
    Acceleration,    // m/s², over the next step: Δv = a·dt, whatever the mass
    Impulse,         // newton-seconds, at once: Δv = J / m
    VelocityChange,  // m/s, at once: Δv = the value, whatever the mass
};

}  // namespace engine
