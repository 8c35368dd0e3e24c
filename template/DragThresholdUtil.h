// DragThresholdUtil: on its first frame, scales the interface's drag threshold (how far a
// finger moves before a drag begins) with the screen's density — at least the present value,
// that value × dots per inch ÷ 160 on denser screens — so a drag starts after the same
// distance on any phone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace game_template {

class DragThresholdUtil : public engine::Component {
public:
    DOWNRUSH_TYPE(DragThresholdUtil)
    void Start() override;
};

}  // namespace game_template
