// EasyInput: this frame's touch state and the swipe stick, behind InputInterface
// (Modules::Input()). EasyInputSetup writes it once a frame, before any other Update; it
// does nothing by itself.
#pragma once

#include <glm/vec2.hpp>

#include "toolkit/InputInterface.h"

namespace toolkit {

class EasyInput final : public InputInterface {
public:
    bool Touched() const override { return touched; }
    bool Touching() const override { return touching; }
    bool Released() const override { return released; }
    float HorizontalDeltaNormalized() const override { return horizontalDeltaNormalized; }
    float VerticalDeltaNormalized() const override { return verticalDeltaNormalized; }
    // Raw: the drag as it is (1 per third of the shorter screen side); NormalizePerAxis:
    // each axis clamped to −1..1; Normalized: length 1, or zero for no drag. Any other
    // option gives zero. Remembers what it returned.
    glm::vec2 SwipeStickValues(SwipeStickOptions options) override;

    void SetTouch(bool touchedNow, bool touchingNow, bool releasedNow) {
        touched = touchedNow;
        touching = touchingNow;
        released = releasedNow;
    }
    void SetSwipeStickValues(float x, float y) { swipeStickValues = {x, y}; }
    void SetDeltas(float h, float v) {
        horizontalDeltaNormalized = h;
        verticalDeltaNormalized = v;
    }
    glm::vec2 RawSwipeStickValues() const { return swipeStickValues; }
    glm::vec2 ProcessedSwipeStickValues() const { return proccessedSwipeStickValues; }

private:
    bool touched = false;   // a touch began this frame outside the user interface
    bool touching = false;  // the finger is down and its touch began outside the user interface
    bool released = false;  // such a touch ended this frame
    float horizontalDeltaNormalized = 0.0f;  // movement since the last frame / shorter screen side
    float verticalDeltaNormalized = 0.0f;
    glm::vec2 swipeStickValues{0.0f};
    glm::vec2 proccessedSwipeStickValues{0.0f};
};

}  // namespace toolkit
