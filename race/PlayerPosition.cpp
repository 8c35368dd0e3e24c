/*
 * Recounts the player's place every frame from the cars' world z and rewrites the label only when
 * it has to.
 */
#include "race/PlayerPosition.h"

#include "engine/core/Reflector.h"
#include "toolkit/Modules.h"

namespace race {

void PlayerPosition::Initialize() { toolkit::Modules::Register<PlayerPosition>(this); }

std::string PlayerPosition::PlaceText(int32_t place) {
    switch (place) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(place) + "th";
    }
}

void PlayerPosition::Update() {
    const CarController* player = playerCar.Get();
    if (!player) return;
    const float z = player->GetTransform().Position().z;
    // Only a strictly larger z costs a place, so a tie favours the player: at z 100 against
    // opponents at 120, 100 and 90 the place is 2.
    int32_t place = 1;
    if (opponents)
        for (const engine::Ref<CarController>& ref : *opponents)
            if (const CarController* car = ref.Get(); car && !car->DNF() && car->GetTransform().Position().z > z) ++place;
    // position starts at 1, so a player leading from the first frame would see no text without the
    // empty-label test.
    if (place != position || (label && label->Text().empty())) {
        position = place;
        if (engine::Label* text = label.Get()) text->SetText(PlaceText(place));
    }
}

void PlayerPosition::Reflect(engine::Reflector& r) { r.Field("label", label); }

}  // namespace race
