// StartingPositions: the cars' starting grid on a start chunk's root. The world poses of
// `Positions` are the grid slots; the race puts opponents on all but the last and the
// player's car on the last. No frame hooks.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace level {

class StartingPositions : public engine::Component {
public:
    DOWNRUSH_TYPE(StartingPositions)

    std::vector<engine::Ref<engine::SceneObject>> Positions;

    void Reflect(engine::Reflector& r) override { r.Field("Positions", Positions); }
};

}  // namespace level
