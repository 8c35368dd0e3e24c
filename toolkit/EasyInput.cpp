/*
 * Derives the requested form of the swipe stick from the raw vector, which it leaves unchanged, so
 * calls with different options don't affect each other.
 */
#include "toolkit/EasyInput.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace toolkit {

glm::vec2 EasyInput::SwipeStickValues(SwipeStickOptions options) {
    proccessedSwipeStickValues = glm::vec2(0.0f);
    switch (options) {
        case SwipeStickOptions::Raw: proccessedSwipeStickValues = swipeStickValues; break;
        case SwipeStickOptions::NormalizePerAxis:
            // Clamping each axis can turn the direction: (3, 0.5) becomes (1, 0.5).
            proccessedSwipeStickValues = glm::clamp(swipeStickValues, glm::vec2(-1.0f), glm::vec2(1.0f));
            break;
        case SwipeStickOptions::Normalized: {
            const float length = glm::length(swipeStickValues);
            // The threshold avoids dividing by a length near zero; (3, 4) becomes (0.6, 0.8).
            if (length > 0.00001f) proccessedSwipeStickValues = swipeStickValues / length;
            break;
        }
    }
    return proccessedSwipeStickValues;
}

}  // namespace toolkit
