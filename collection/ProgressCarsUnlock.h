// ProgressCarsUnlock: keeps the buttons of the progress cars (AddButtons), for a screen that
// wants to point at the next one. It holds them weakly and acts at no moment of its own.
#pragma once

#include <vector>

#include "collection/CarSelectionButton.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace collection {

class ProgressCarsUnlock final : public engine::Component {
public:
    DOWNRUSH_TYPE(ProgressCarsUnlock)
    void Reflect(engine::Reflector& r) override { r.Field("progressCarButtons", progressCarButtons); }
    void AddButtons(const std::vector<CarSelectionButton*>& buttons) {
        progressCarButtons.assign(buttons.begin(), buttons.end());
    }

    std::vector<engine::Ref<CarSelectionButton>> progressCarButtons;
};

}  // namespace collection
