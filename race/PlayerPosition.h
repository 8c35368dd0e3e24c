// PlayerPosition: the player's place in the race, counted against the opponents and shown in
// the race display ("1st", "2nd", "3rd", "4th" …). A module of the race scene: Initialize
// (from the bootstrap's list or an Initializer) registers it under its own type; the race
// controller hands it the player's car and its list of opponents.
//
// Frame moments: every frame, 1 + the opponents still racing strictly ahead (larger world z).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Label.h"
#include "race/CarController.h"
#include "toolkit/InitializableInterface.h"

namespace race {

class PlayerPosition : public engine::Component, public toolkit::InitializableInterface {
public:
    DOWNRUSH_TYPE(PlayerPosition)

    engine::Ref<CarController> playerCar;
    // The race controller's own opponent list; it outlives this component's use of it.
    const std::vector<engine::Ref<CarController>>* opponents = nullptr;
    int32_t position = 1;
    engine::Ref<engine::Label> label;  // authored

    void Initialize() override;
    void SetPlayerCar(CarController* car) { playerCar = car; }
    void SetOpponents(const std::vector<engine::Ref<CarController>>* list) { opponents = list; }
    int32_t GetPlayerPosition() const { return position; }

    // "1st", "2nd", "3rd", then the number and "th".
    static std::string PlaceText(int32_t place);

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace race
