// AnimationCurve: a value keyed over time — the car's drive factor by speed fraction, the
// easing of UI and effects. Each key holds a time, a value and two tangents; between two keys
// the curve is a cubic Hermite spline whose tangents are slopes (value per unit of time: 0 is
// flat, (v1 - v0) / (t1 - t0) on both keys is a straight line). Before the first key the curve
// holds the first key's value, after the last key the last key's value.
//
// Content writes a curve as a record of its keys, [time, value, inTangent, outTangent] each:
//   "accelerationCurve": {"keys": [[0, 1, 0, 0], [1, 0.2, 0, 0]]}
// Keys may be authored in any order; keys at the same time make a step (the later one holds
// from that time on). A curve without keys evaluates to 0.
//
// Evaluate allocates nothing and reads the keys once; a curve has a handful of keys, so one
// pass over them beats keeping them sorted behind the content loader's back.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

class Reflector;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    // The default curve: a straight line from (0, 0) to (1, 1).
    AnimationCurve();
    AnimationCurve(std::initializer_list<Keyframe> keys) : keys(keys) {}
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value) { keys = std::move(value); }

    // {"keys": [[time, value, inTangent, outTangent], ...]}
    void Reflect(Reflector& r);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
