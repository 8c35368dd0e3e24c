// PlayerCarInterface: the player's car as the props see it — where it is (a close-up plays
// only for what happens far ahead of it) and which car it is (the phone buzzes for the
// player's own bumps). The player's driver (race::PlayerCar) carries it on the car and
// registers itself under it in the module registry once the race runs.
#pragma once

#include <glm/vec3.hpp>

namespace hazards {

class PlayerCarInterface {
public:
    virtual ~PlayerCarInterface() = default;
    virtual glm::vec3 CarPosition() const = 0;  // world metres
};

}  // namespace hazards
