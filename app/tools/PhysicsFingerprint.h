// The physics fingerprint: a fixed scripted scene — boxes and balls dropped onto a floor and
// pushed now and then, every choice drawn from the engine's random generator — run for a
// fixed number of steps, summed up in one line. Native and web builds print the same line
// only if their physics and random draws agree to the last bit (the browser tests compare
// them: `downrush --physics-fingerprint`, and the page with ?physics-fingerprint).
#pragma once

#include <string>

namespace app {

inline constexpr int FingerprintSteps = 500;

// "physics fingerprint: 500 steps, 48 bodies, 5f1c0e8a2b44d913, first body at (1.234567, ...)"
std::string PhysicsFingerprint(int steps = FingerprintSteps);

// Microseconds per step of the same scene, over `steps` steps after the scene is built.
double PhysicsStepMicroseconds(int steps = FingerprintSteps);
// The median of `runs` such figures (the browser and the desktop are timed alike).
double MedianPhysicsStepMicroseconds(int runs);

}  // namespace app
