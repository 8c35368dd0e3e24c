// Gradient: a colour blended along 0..1 — the spring toy's rings from one end of the stack to
// the other, any colour that runs from one shade to another. Each key holds a time and a
// colour (alpha too); between two keys the colour blends linearly, before the first key it is
// the first key's, after the last the last key's. A gradient without keys is white.
//
// Content writes it as a record of its keys, in any order:
//   "m_colorGradient": {"keys": [{"time": 0, "color": "#E8413C"}, {"time": 1, "color": "#3D5AFE"}]}
// Keys at one time make a step (the later authored holds from that time on).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Reflector;

struct GradientKey {
    float time = 0.0f;
    Color color{1, 1, 1, 1};
    void Reflect(Reflector& r);
    bool operator==(const GradientKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys) : keys(keys) {}

    Color Evaluate(float time) const;

    const std::vector<GradientKey>& Keys() const { return keys; }
    void SetKeys(std::vector<GradientKey> value) { keys = std::move(value); }

    void Reflect(Reflector& r);
    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientKey> keys;
};

}  // namespace engine
