// OpponentCarKiller: on the player's car; an opponent that touches it is knocked out. The
// opponents carry a trigger (their AI separator) a little larger than the car: when the
// player's car enters one, that opponent is flung off the road with a medium haptic pulse and
// a short camera shake.
//
// Frame moments: when a trigger contact begins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace race {

class OpponentCarKiller : public engine::Component {
public:
    DOWNRUSH_TYPE(OpponentCarKiller)

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
