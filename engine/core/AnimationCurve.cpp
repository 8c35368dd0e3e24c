#include "engine/core/AnimationCurve.h"

#include <memory>

#include "engine/core/Reflector.h"

namespace engine {

AnimationCurve::AnimationCurve() : AnimationCurve(Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    // left: the key in force at `time` (the latest at or before it; of keys at one time the
    // last authored). right: the key after it (the earliest later one; of keys at one time the
    // first authored). A NaN time finds no left key and reads as before the first.
    const Keyframe* left = nullptr;
    const Keyframe* right = nullptr;
    for (const Keyframe& key : keys) {
        if (key.time <= time) {
            if (!left || key.time >= left->time) left = &key;
        } else if (!right || key.time < right->time) {
            right = &key;
        }
    }
    if (!left) return right ? right->value : 0.0f;  // before the first key, or no keys
    if (!right) return left->value;                // at or after the last key

    const float span = right->time - left->time;  // > 0: left->time <= time < right->time
    const float s = (time - left->time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left->value + h10 * span * left->outTangent + h01 * right->value + h11 * span * right->inTangent;
}

void AnimationCurve::Reflect(Reflector& r) {
    // Each key is written as a fixed array of its four numbers, so content reads
    // [[time, value, inTangent, outTangent], ...] and a key of another length is refused.
    static constexpr float Keyframe::*Parts[4] = {&Keyframe::time, &Keyframe::value, &Keyframe::inTangent,
                                                  &Keyframe::outTangent};
    auto list = std::make_shared<ListFieldRef>();
    list->size = [this] { return keys.size(); };
    list->resize = [this](size_t n) { keys.resize(n); };
    list->element = [this](size_t i) -> FieldRef {
        auto key = std::make_shared<ListFieldRef>();
        key->fixedSize = 4;
        key->size = [] { return size_t{4}; };
        key->element = [this, i](size_t part) -> FieldRef { return &(keys[i].*Parts[part]); };
        return key;
    };
    r.Visit("keys", list, {});
}

}  // namespace engine
