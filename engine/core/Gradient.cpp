#include "engine/core/Gradient.h"

#include "engine/core/Reflector.h"

namespace engine {

void GradientKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("color", color);
}

Color Gradient::Evaluate(float time) const {
    // As the curves do: the key in force at `time` and the next one after it, in one pass.
    const GradientKey* left = nullptr;
    const GradientKey* right = nullptr;
    for (const GradientKey& key : keys) {
        if (key.time <= time) {
            if (!left || key.time >= left->time) left = &key;
        } else if (!right || key.time < right->time) {
            right = &key;
        }
    }
    if (!left) return right ? right->color : Color{1, 1, 1, 1};
    if (!right) return left->color;
    const float s = (time - left->time) / (right->time - left->time);
    const Color& a = left->color;
    const Color& b = right->color;
    return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}

void Gradient::Reflect(Reflector& r) { r.Field("keys", keys); }

}  // namespace engine
