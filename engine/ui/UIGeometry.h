// Rectangles and the mapping from an element's own units to the screen. UI units are the
// canvas's reference pixels (a 1080 × 1920 design), x to the right and y upwards; screen
// positions are drawable pixels the same way up, from the bottom left corner.
#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UIRect&) const = default;
};

// p ↦ scale ⊙ p + offset: a canvas's scale factor and the elements' scales, composed.
struct UISpace {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return scale * p + offset; }
    // A rectangle stays one under a mirroring scale: corners sorted again.
    UIRect Apply(const UIRect& r) const {
        const glm::vec2 a = Apply(r.min), b = Apply(r.max);
        return UIRect{glm::min(a, b), glm::max(a, b)};
    }
    // False where a scale of 0 flattens the element (nothing maps back).
    bool Unapply(glm::vec2 p, glm::vec2& out) const {
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
        out = (p - offset) / scale;
        return true;
    }
    // This space after `inner`: points of the inner units first go through `inner`.
    UISpace Then(const UISpace& inner) const { return UISpace{scale * inner.scale, scale * inner.offset + offset}; }
};

}  // namespace engine
