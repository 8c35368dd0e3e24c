// LevelProgressBar: the race display's course bar. After every frame's updates (LateUpdate) it
// fills the image on its object with how far the player's car has come down the course, as the
// race's LevelProgress measured it that frame. Without a LevelProgress registered the bar keeps
// what it shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace collection {

class LevelProgressBar final : public engine::Component {
public:
    DOWNRUSH_TYPE(LevelProgressBar)
    void LateUpdate() override;
};

}  // namespace collection
