// PlayerDriver: what makes a car the player's. The car's controller looks for it on its own
// scene object, on its first frame and at every Reset, to know whether it drives the
// player's car (speed lines, camera shake, stunts, haptics), and hands it a crashed stunt
// landing. The player's drivers (the race's and the test drive's) derive from it.
#pragma once

#include "engine/core/Component.h"

namespace race {

class PlayerDriver : public engine::Component {
public:
    // The car landed a stunt on its roof or side: knock it out of the race.
    virtual void Kill() = 0;
};

}  // namespace race
