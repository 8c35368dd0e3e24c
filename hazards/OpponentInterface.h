// OpponentInterface: an opponent's driver as the props see it — one an explosion knocks out
// (race::AICar carries it, beside its car's CarInterface). The player's car has none: an
// explosion only throws it.
#pragma once

#include <glm/vec3.hpp>

namespace hazards {

class OpponentInterface {
public:
    virtual ~OpponentInterface() = default;
    // Knocked out by a blow from `diff` away (from the attacker to this car): flung, out of
    // the race.
    virtual void Kill(const glm::vec3& diff) = 0;
    // Already out (knocked out, or told to stop): a second blow knocks out no one.
    virtual bool Disabled() const = 0;
};

}  // namespace hazards
